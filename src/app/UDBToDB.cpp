/*
 * Keeps the window function handed in by the entry point and builds the database-to-database
 * session factory over both sides' database factories.
 */
#include "app/UDBToDB.h"

#include "model/UDBToDBSessionObjectFactory.h"
#include "util/UExceptions.h"

namespace {

TDBToDB::TWindowRun& WindowRun()
{
    // One per process, and empty until SetWindowRun fills it, so RunGUI throws without it.
    static TDBToDB::TWindowRun run;
    return run;
}

} // namespace

void TDBToDB::SetWindowRun(TWindowRun run)
{
    WindowRun() = std::move(run);
}

void TDBToDB::RunGUI()
{
    if (!WindowRun())
        throw ETabrelayError("This build has no window: start it with arguments to run unattended");
    WindowRun()();
}

std::unique_ptr<TSessionObjectFactory> TDBToDB::CreateSessionFactory()
{
    if (!SourceDBFactory() || !DestDBFactory())
        throw ETabrelayError("A database-to-database application needs a source and a target database kind");
    return std::make_unique<TDBToDBSessionObjectFactory>(*SourceDBFactory(), *DestDBFactory());
}
