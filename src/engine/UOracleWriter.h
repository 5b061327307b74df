#pragma once

#include "engine/UUniDBWriter.h"

// The writer into Oracle; never a destination in this program, registered so
// that every kind answers the "Writer" role.
class TOracleWriter : public TUniDBWriter {
public:
    std::string ClassName() const override { return "TOracleWriter"; }
};
