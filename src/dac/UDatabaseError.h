#pragma once

#include "util/UExceptions.h"

#include <string>

// An error reported by a database or a client library: the text is the
// server's own message; the SQLSTATE and the statement travel beside it.
class EDatabaseError : public ETabrelayError {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {}, std::string statement = {},
                            bool connectionLost = false, int code = 0)
        : ETabrelayError(message), FSqlState(std::move(sqlState)), FStatement(std::move(statement)),
          FConnectionLost(connectionLost), FCode(code)
    {
    }

    const std::string& SqlState() const { return FSqlState; }
    const std::string& Statement() const { return FStatement; }
    // The connection broke: nothing about the statement's own data is known,
    // so callers must not take it for a refused row.
    bool ConnectionLost() const { return FConnectionLost; }
    // The server's own error number where it has one (ORA-nnnnn), else 0.
    int Code() const { return FCode; }

private:
    std::string FSqlState;
    std::string FStatement;
    bool FConnectionLost = false;
    int FCode = 0;
};

// Whether `e` tells of a broken connection rather than of the statement.
inline bool IsConnectionLost(const std::exception& e)
{
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    return db && db->ConnectionLost();
}
