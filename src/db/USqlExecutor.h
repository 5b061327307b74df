#pragma once

#include <string>

// Runs a text of one or more SQL statements.
class TSqlExecutor {
public:
    virtual ~TSqlExecutor() = default;
    // True when every statement ran; raises the first failing statement's error.
    virtual bool Execute(const std::string& sqlText) = 0;
};
