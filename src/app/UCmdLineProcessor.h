#pragma once

#include "util/UStringList.h"

#include <memory>
#include <string>
#include <vector>

class TFileLogAppender;
class TLogger;
class TSessionObjectFactory;

// The unattended run: the arguments as name=value entries (names without
// regard to letter case, values trimmed), and the log file of the run,
// written through the logger "cmdline" at level info.
class TCmdLineProcessor {
public:
    // The session factory is borrowed.
    explicit TCmdLineProcessor(TSessionObjectFactory& sessionFactory);
    // Detaches the log file from the logger.
    virtual ~TCmdLineProcessor();
    TCmdLineProcessor(const TCmdLineProcessor&) = delete;
    TCmdLineProcessor& operator=(const TCmdLineProcessor&) = delete;

    // The whole run; false without arguments and when it failed. An error
    // that escapes Process becomes an error line of the log; one raised by
    // CheckArguments reaches the caller before any log is written.
    bool Run(const std::vector<std::string>& arguments);

    const TStringList& Params() const { return FParams; }
    const std::string& LogFileName() const { return FLogFileName; }
    // The trimmed value of the argument of that name; empty when absent.
    std::string ParamValue(const std::string& name) const;

protected:
    // Raises ETabrelayError for arguments the run must not start with.
    virtual void CheckArguments() const {}
    virtual bool Process() { return false; }

    TSessionObjectFactory& SessionFactory;
    TLogger& CmdLogger;

private:
    TStringList FParams;
    std::string FLogFileName;
    std::unique_ptr<TFileLogAppender> FLogAppender;
};
