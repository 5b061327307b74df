#pragma once

#include <string>

class TConnection;

// Builds, for one open connection, the objects of a transfer.
class TDBConvertObjectFactory {
public:
    void SetConnection(TConnection* connection) { FConnection = connection; }
    TConnection* Connection() const { return FConnection; }
    // The normalised kind of the connection's provider; empty without one.
    std::string GetDBKind() const;

private:
    TConnection* FConnection = nullptr;
};
