#include "dac/USavepoint.h"

#include "dac/UConnection.h"

TSavepoint::TSavepoint(TConnection& connection, std::string name) : FConnection(connection), FName(std::move(name))
{
    if (FConnection.InTransaction()) {
        FConnection.Savepoint(FName);
        FSet = true;
    }
}

TSavepoint::~TSavepoint()
{
    try {
        Rollback();
    } catch (...) {
        // The error that left the scope says more; a broken connection ends the transaction anyway.
    }
}

void TSavepoint::Release()
{
    if (!FSet)
        return;
    FSet = false;
    FConnection.ReleaseSavepoint(FName);
}

void TSavepoint::Rollback()
{
    if (!FSet)
        return;
    FSet = false;
    FConnection.RollbackToSavepoint(FName);
}
