#include "app/UConvertSessionCmdHandler.h"

#include "engine/ULogConvertOutputer.h"
#include "model/UConvertSessionExecutor.h"
#include "model/USessionObjectFactory.h"
#include "model/UTaskSession.h"

bool TConvertSessionCmdHandler::RunSession(const TSessionFileReader& sessionFile, const std::string& logFile,
                                           const TRunSettings& settings)
{
    // Declared in this order so that the executor goes first and the
    // session last: each borrows what was declared before it.
    std::unique_ptr<TTaskSession> session = FSessionFactory.LoadSession(sessionFile);
    TLogConvertOutputer outputer;
    outputer.LogFile = logFile;
    TConvertSessionExecutor executor;
    executor.Settings = settings;
    executor.SetSession(session.get());
    executor.SetOutputer(&outputer);
    executor.Execute();
    return executor.AllSucceeded();
}
