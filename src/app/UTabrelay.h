#pragma once

#include "app/UDBToDB.h"

// The concrete application: Oracle into PostgreSQL.
class TTabrelay : public TDBToDB {
public:
    // Stops silently (EAbort) when an application object exists already.
    TTabrelay() = default;

    // The single instance, created and initialised on first request.
    static TTabrelay& Instance();
    // Frees the instance made by Instance(); the process ends after it.
    static void FreeInstance();

protected:
    std::string PairName() const override { return "OraToPG"; }
};
