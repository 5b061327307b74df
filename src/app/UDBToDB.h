#pragma once

#include "app/UDBConvertApp.h"

#include <functional>

// A database-to-database application with its window run.
class TDBToDB : public TDBConvertApp {
public:
    // The window lives outside the core: the entry point hands in the function
    // that runs it, so an unattended run never loads or touches a display.
    using TWindowRun = std::function<void()>;
    static void SetWindowRun(TWindowRun run);

    bool IsDBToDB() const override { return true; }
    void RunGUI() override;

protected:
    TDBToDB() = default;
    // The database-to-database session factory on both database factories.
    std::unique_ptr<TSessionObjectFactory> CreateSessionFactory() override;
};
