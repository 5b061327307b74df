#pragma once

#include <memory>
#include <string>

class TConnection;
class TUniDBReader;
class TUniDBWriter;

// Builds, for one open connection, the objects of a transfer.
class TDBConvertObjectFactory {
public:
    void SetConnection(TConnection* connection) { FConnection = connection; }
    TConnection* Connection() const { return FConnection; }
    // The normalised kind of the connection's provider; empty without one.
    std::string GetDBKind() const;
    // The database reader of every kind here, on the connection, fetching
    // the read-buffer setting's rows per round trip.
    std::unique_ptr<TUniDBReader> NewReader() const;
    // The kind's writer (role "Writer") on the connection; raises without one.
    std::unique_ptr<TUniDBWriter> NewWriter() const;

private:
    TConnection* FConnection = nullptr;
};
