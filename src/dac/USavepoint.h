#pragma once

#include <string>

class TConnection;

// One step inside an open transaction that may fail without ending it: a
// savepoint before the step, released when the step succeeded, rolled back
// to when it failed (also when an exception leaves the scope). Outside a
// transaction each statement commits on its own and nothing is set.
class TSavepoint {
public:
    TSavepoint(TConnection& connection, std::string name);
    ~TSavepoint();
    TSavepoint(const TSavepoint&) = delete;
    TSavepoint& operator=(const TSavepoint&) = delete;

    // Keeps what the step changed.
    void Release();
    // Undoes what the step changed; the transaction goes on.
    void Rollback();

private:
    TConnection& FConnection;
    std::string FName;
    bool FSet = false;
};
