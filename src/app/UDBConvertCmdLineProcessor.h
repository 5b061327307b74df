#pragma once

#include "app/UCmdLineProcessor.h"
#include "model/USessionFileReader.h"
#include "settings/URunSettings.h"

#include <optional>
#include <string>

class TDBObjectFactory;

// The unattended run of a database-to-database application: log on to both
// databases, then run a workspace, a session file or an SQL file. Every
// failure is a line of the log file and makes the run fail; the steps after
// a failed session still run.
class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
    // All borrowed; either database factory may be absent, and both may be
    // the same object.
    TDBConvertCmdLineProcessor(TSessionObjectFactory& sessionFactory, TDBObjectFactory* sourceDBFactory,
                               TDBObjectFactory* destDBFactory);

    // What --help prints about the keys and the connection parameters.
    static std::string KeysHelp();

    std::string WorkspaceFile;
    std::string SessionFile;
    std::string SqlFile;
    // "source", "dest" or "check".
    std::string SqlTarget;
    // What the sessions run with: config.ini's, with the command line's
    // "parallel=" (set by Process).
    TRunSettings Settings;

protected:
    // Refuses an unknown key, an argument without "=", and a key that names
    // a file but has no value.
    void CheckArguments() const override;
    // True when the logon and every step after it succeeded.
    bool Process() override;

private:
    // Checks SessionFile and reads it, once for the logon and the run.
    void ReadSessionFile();
    bool Logon();
    bool LogonSource(bool fromCmdParams);
    bool LogonDest(bool fromCmdParams);
    // Whether the session file has the section, letter case ignored.
    bool HasSection(const std::string& section) const;
    // Any argument whose name holds "database" or "server".
    bool HasConnectionParams() const;
    void RunWorkspace();
    void RunSession();
    void ExecuteSqlFile();

    TDBObjectFactory* FSourceDBFactory;
    TDBObjectFactory* FDestDBFactory;
    // SessionFile as read; none before it is read.
    std::optional<TSessionFileReader> FSession;
    // Set by a step after the logon that failed.
    bool FStepFailed = false;
};
