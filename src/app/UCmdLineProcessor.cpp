/*
 * Parses the arguments as name=value entries, runs CheckArguments, then sends the run's log to the
 * "logfile" file. Process runs with errors caught and logged.
 */
#include "app/UCmdLineProcessor.h"

#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "util/UStrUtils.h"

TCmdLineProcessor::TCmdLineProcessor(TSessionObjectFactory& sessionFactory)
    : SessionFactory(sessionFactory), CmdLogger(TLog::GetLogger("cmdline"))
{
}

TCmdLineProcessor::~TCmdLineProcessor()
{
    if (FLogAppender)
        CmdLogger.RemoveAppender(FLogAppender.get());
}

std::string TCmdLineProcessor::ParamValue(const std::string& name) const
{
    return Trim(FParams.Values(name));
}

bool TCmdLineProcessor::Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // Replaces the entries of any earlier Run.
    FParams = TStringList(arguments);
    CheckArguments();
    FLogFileName = ParamValue("logfile");
    // A repeated Run detaches the previous log file before its appender is freed, so the logger
    // never keeps a dangling appender.
    if (FLogAppender)
        CmdLogger.RemoveAppender(FLogAppender.get());
    FLogAppender = std::make_unique<TFileLogAppender>(FLogFileName, TLogLevel::Info);
    CmdLogger.AddAppender(FLogAppender.get());
    // Only errors of Process are caught. Errors from CheckArguments or from opening the log file
    // reach the caller.
    try {
        return Process();
    } catch (const std::exception& e) {
        CmdLogger.Error(e.what());
        return false;
    }
}
