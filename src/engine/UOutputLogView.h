#pragma once

#include <string>

// The execute page's list of run messages, as the window provides it.
class TOutputLogView {
public:
    virtual ~TOutputLogView() = default;

    virtual void AddLine(const std::string& text) = 0;
    virtual void Clear() = 0;
};
