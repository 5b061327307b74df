#include "app/UDBToDB.h"

#include "util/UExceptions.h"

namespace {

TDBToDB::TWindowRun& WindowRun()
{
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
