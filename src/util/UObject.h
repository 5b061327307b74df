#pragma once

#include <string>

// Base of every class that the factories create by name: it can say which
// class it really is, for the "Cast Error" text.
class TObject {
public:
    virtual ~TObject() = default;
    virtual std::string ClassName() const = 0;
};
