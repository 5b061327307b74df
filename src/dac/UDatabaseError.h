#pragma once

#include "util/UExceptions.h"

#include <string>

// An error reported by a database or a client library: the text is the
// server's own message; the SQLSTATE and the statement travel beside it.
class EDatabaseError : public ETabrelayError {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {}, std::string statement = {})
        : ETabrelayError(message), FSqlState(std::move(sqlState)), FStatement(std::move(statement)) {}

    const std::string& SqlState() const { return FSqlState; }
    const std::string& Statement() const { return FStatement; }

private:
    std::string FSqlState;
    std::string FStatement;
};
