/*
 * Runs the database-to-database application without a window, from key=value arguments.
 * CheckArguments refuses bad arguments before anything runs. Process then checks the session or
 * workspace file and takes the run settings. It logs on to both databases from the command line or
 * from the session file's sections. Finally it runs a workspace, one session, or the first SQL
 * file given, in that order of preference. Each step after the logon records a failure in
 * FStepFailed and lets later steps go on, so Process returns false when any of them failed. The
 * three key tables feed both the help text and the argument checks.
 */
#include "app/UDBConvertCmdLineProcessor.h"

#include "app/UConvertSessionCmdHandler.h"
#include "app/UStartUp.h"
#include "dac/UConnection.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "log/ULogger.h"
#include "model/USessionFile.h"
#include "model/USessionObjectFactory.h"
#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <optional>
#include <span>

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(TSessionObjectFactory& sessionFactory,
                                                       TDBObjectFactory* sourceDBFactory,
                                                       TDBObjectFactory* destDBFactory)
    : TCmdLineProcessor(sessionFactory), FSourceDBFactory(sourceDBFactory), FDestDBFactory(destDBFactory)
{
}

namespace {

// One key: the name matched against arguments, a placeholder for its value in the help, and the
// help's description.
struct TKey {
    const char* Name;
    const char* Value;
    const char* Meaning;
};

// Each names a file; without one the key would silently do nothing.
const TKey FileKeys[] = {
    {"session", "FILE", "run a session file (.uld, .ulq, .uls, .ula)"},
    {"workspace", "FILE", "run the session files listed in FILE, one path a line, in order"},
    {"logfile", "FILE", "append every message of the run to FILE (without it the run is silent)"},
    {"source_sql", "FILE", "execute the SQL script FILE on the source database"},
    {"dest_sql", "FILE", "execute the SQL script FILE on the target database"},
    {"sql", "FILE", "execute the SQL script FILE on the source database"},
};

// How the run goes.
const TKey RunKeys[] = {
    {"parallel", "N", "units of a schema or table-set session run at once (1 to 64; default: config.ini)"},
};

// May be empty: a server may ask for no password, and a bare key fills in
// only what its side's own key leaves empty.
const TKey ConnectionKeys[] = {
    {"oracle_username", "NAME", "source (Oracle) user"},
    {"oracle_password", "TEXT", "source password"},
    {"oracle_password_file", "FILE", "source password from FILE, readable by its owner only"},
    {"oracle_database", "DB", "source tnsnames alias, or HOST:PORT:SID"},
    {"oracle_mode", "MODE", "source connect mode: normal, sysdba or sysoper"},
    {"oracle_unicode", "BOOL", "source connection uses Unicode: true or false"},
    {"postgres_username", "NAME", "target (PostgreSQL) user"},
    {"postgres_password", "TEXT", "target password"},
    {"postgres_server", "HOST", "target host name or address"},
    {"postgres_database", "DB", "target database"},
    {"postgres_port", "PORT", "target port"},
    {"postgres_unicode", "BOOL", "target connection uses Unicode: true or false"},
    {"username", "NAME", "user of either side whose own key is empty"},
    {"password", "TEXT", "password of either side whose own key is empty"},
    {"database", "DB", "database of either side whose own key is empty"},
    {"server", "HOST", "target host when postgres_server is empty"},
    {"port", "PORT", "target port when postgres_port is empty"},
    {"mode", "MODE", "source connect mode when oracle_mode is empty"},
    {"ssh_password_file", "FILE", "SSH tunnel password from FILE, readable by its owner only"},
    {"unicode", "BOOL", "Unicode use of either side whose own key is empty"},
};

std::string HelpLines(std::span<const TKey> keys)
{
    std::string text;
    for (const TKey& k : keys) {
        std::string usage = std::string(k.Name) + "=" + k.Value;
        // Pads the "name=VALUE" column to at least 24 characters with at least two spaces before
        // the meaning. Example: "session=FILE" (12 characters) becomes 24 wide;
        // "oracle_password_file=FILE" (25) becomes 27.
        usage.resize(std::max<std::size_t>(usage.size() + 2, 24), ' ');
        text += "  " + usage + k.Meaning + "\n";
    }
    return text;
}

const TKey* FindKey(std::span<const TKey> keys, const std::string& name)
{
    // Returns the first entry whose name matches, or nullptr.
    for (const TKey& k : keys)
        if (SameText(k.Name, name))
            return &k;
    return nullptr;
}

std::string KeyList()
{
    std::string list;
    // Lists the keys of all three tables in table order, so every argument error ends with the
    // full set of valid names.
    for (std::span<const TKey> keys :
         {std::span<const TKey>(FileKeys), std::span<const TKey>(RunKeys), std::span<const TKey>(ConnectionKeys)})
        for (const TKey& k : keys)
            list += (list.empty() ? "" : ", ") + std::string(k.Name);
    return "; the keys are " + list + " (see --help)";
}

} // namespace

std::string TDBConvertCmdLineProcessor::KeysHelp()
{
    return "Keys (names in any letter case, values trimmed):\n" + HelpLines(FileKeys) +
           "A workspace is run before a session; an SQL file only when neither is given, source_sql\n"
           "before dest_sql before sql. An unknown key, or one of these keys with an empty value,\n"
           "stops the program before anything runs (exit status 2).\n" +
           HelpLines(RunKeys) +
           "\n"
           "Connection parameters; without them both databases log on from the sections SourceDB\n"
           "and TargetDB of the session file. A key whose name holds \"server\" or \"database\"\n"
           "makes both databases log on from these parameters:\n" +
           HelpLines(ConnectionKeys) +
           "Other users of the machine can read a program's arguments; the sections of a session\n"
           "file (readable by its owner only) keep passwords out of sight, as do these, each used\n"
           "when the ones before it give no password:\n"
           "  source: oracle_password (or password), the session's Password, oracle_password_file,\n"
           "    the environment variable TABRELAY_ORACLE_PASSWORD;\n"
           "  target: postgres_password (or password), the session's Password, then libpq's own:\n"
           "    PGPASSWORD, the file PGPASSFILE names, ~/.pgpass;\n"
           "  SSH tunnel: the session's SSHPassword, ssh_password_file, TABRELAY_SSH_PASSWORD.\n";
}

void TDBConvertCmdLineProcessor::CheckArguments() const
{
    for (int i = 0; i < Params().Count(); ++i) {
        const std::string& argument = Params()[i];
        // Only the key is named: the value may be a password.
        if (argument.find('=') == std::string::npos)
            throw ETabrelayError("The argument \"" + argument + "\" is not of the form key=value" + KeyList());
        const std::string name = Params().Names(i);
        const TKey* fileKey = FindKey(FileKeys, name);
        const TKey* runKey = FindKey(RunKeys, name);
        // A run key's value must pass ParallelUnitsOf; the message gives the allowed range, not
        // the value that was typed.
        if (runKey && !TRunSettings::ParallelUnitsOf(Params().ValueFromIndex(i)))
            throw ETabrelayError("The key \"" + name + "\" needs a whole number from 1 to " +
                                 std::to_string(TRunSettings::MaxParallelUnits) + " (" + runKey->Name + "=" +
                                 runKey->Value + ")" + KeyList());
        // A name found in no table is refused; connection keys may keep empty values.
        if (!fileKey && !runKey && !FindKey(ConnectionKeys, name))
            throw ETabrelayError("Unknown key \"" + name + "\"" + KeyList());
        // Only file keys need a non-blank value, since a blank one would make Process skip that
        // step without a word.
        if (fileKey && Trim(Params().ValueFromIndex(i)).empty())
            throw ETabrelayError("The key \"" + name + "\" needs a value (" + fileKey->Name + "=" + fileKey->Value +
                                 ")" + KeyList());
    }
}

bool TDBConvertCmdLineProcessor::Process()
{
    // An absent key gives an empty name, which the branches below read as not given.
    SessionFile = ParamValue("session");
    WorkspaceFile = ParamValue("workspace");
    // Said before the logon, whose failure would hide it, and checked
    // before the logon reads the session file for its sections.
    if (!SessionFile.empty())
        ReadSessionFile();
    // Only the workspace file itself is checked here; the session files it lists are read one by
    // one as each runs.
    if (!WorkspaceFile.empty())
        RequireSmallRegularFile(WorkspaceFile, "workspace file", TSessionFile::MaxFileSize);
    // Checked before the logon: a refused setting stops the run at once.
    if (!ConfigIniInUse().empty())
        CmdLogger.Info("Settings from " + ConfigIniInUse());
    // Settings start from config.ini, and a valid parallel= overrides only the number of parallel
    // units.
    Settings = ConfiguredRunSettings();
    if (const std::optional<int> units = TRunSettings::ParallelUnitsOf(ParamValue("parallel")))
        Settings.ParallelUnits = *units;
    // A failed logon ends the run before any step, leaving FStepFailed untouched.
    if (!Logon())
        return false;
    // A workspace wins over a session given with it, yet the session file read above still lends
    // its sections to the logon.
    if (!WorkspaceFile.empty()) {
        RunWorkspace();
    } else if (!SessionFile.empty()) {
        RunSession();
    } else {
        // Tried in order, and the first key with a value is the only SQL file run, matching the
        // order --help gives.
        static const std::pair<const char*, const char*> sqlKeys[] = {
            {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};
        for (const auto& [key, target] : sqlKeys) {
            SqlFile = ParamValue(key);
            if (SqlFile.empty())
                continue;
            SqlTarget = target;
            ExecuteSqlFile();
            break;
        }
    }
    // Also true when nothing ran, as with no file key at all.
    return !FStepFailed;
}

void TDBConvertCmdLineProcessor::ReadSessionFile()
{
    // Throws when the file is refused; inside RunSession that becomes a failed step.
    TSessionFile::RequireReadable(SessionFile);
    FSession.emplace(SessionFile, std::string());
}

bool TDBConvertCmdLineProcessor::HasConnectionParams() const
{
    for (int i = 0; i < Params().Count(); ++i) {
        // Matched as substrings after lowering, so oracle_database, postgres_server, database and
        // server all count, while username or password alone do not.
        const std::string name = LowerCase(Params().Names(i));
        if (name.find("database") != std::string::npos || name.find("server") != std::string::npos)
            return true;
    }
    return false;
}

bool TDBConvertCmdLineProcessor::HasSection(const std::string& section) const
{
    // False while no session file has been read, so such a run can log on only from arguments.
    return FSession && FSession->Ini().SectionExists(section);
}

bool TDBConvertCmdLineProcessor::Logon()
{
    // With no database factory at all there is nothing to log on to.
    if (!FSourceDBFactory && !FDestDBFactory)
        return true;
    const bool fromCmdParams = HasConnectionParams();
    // Both sides may use the same server and user: say which one failed.
    std::string side = "Source";
    try {
        if (FSourceDBFactory && !LogonSource(fromCmdParams))
            return false;
        side = "Target";
        // A destination sharing the source's factory was already logged on with it.
        if (FDestDBFactory && FDestDBFactory != FSourceDBFactory && !LogonDest(fromCmdParams))
            return false;
        return true;
    } catch (const std::exception& e) {
        CmdLogger.Error("Can not logon " + side + " DB: " + e.what());
        return false;
    }
}

bool TDBConvertCmdLineProcessor::LogonSource(bool fromCmdParams)
{
    TDBLogon& logon = FSourceDBFactory->GetLogon();
    if (fromCmdParams)
        return logon.LogonFromCmdParams(Params());
    if (HasSection("SourceDB"))
        return logon.LogonFromIni(FSession->Ini(), "SourceDB", Params());
    // With one factory for both sides, a session holding only a TargetDB section still supplies
    // the logon.
    if (FDestDBFactory == FSourceDBFactory && HasSection("TargetDB"))
        return logon.LogonFromIni(FSession->Ini(), "TargetDB", Params());
    CmdLogger.Error("Can not logon Source DB, no cmd params, no ini values.");
    return false;
}

bool TDBConvertCmdLineProcessor::LogonDest(bool fromCmdParams)
{
    TDBLogon& logon = FDestDBFactory->GetLogon();
    if (fromCmdParams)
        return logon.LogonFromCmdParams(Params());
    if (HasSection("TargetDB"))
        return logon.LogonFromIni(FSession->Ini(), "TargetDB", Params());
    CmdLogger.Error("Can not logon Target DB, no cmd params, no ini values.");
    return false;
}

void TDBConvertCmdLineProcessor::RunWorkspace()
{
    CmdLogger.Info(WorkspaceFile);
    TStringList lines;
    // Each line of the file is one session path, trimmed below.
    lines.SetText(ReadExistingFile(WorkspaceFile));
    for (const std::string& line : lines.Items()) {
        SessionFile = Trim(line);
        // Dropping the reader makes RunSession read this line's file instead of reusing the
        // previous one, such as the file given with session=.
        FSession.reset();
        // A blank line names no session; it is not a missing one.
        if (!SessionFile.empty())
            RunSession();
    }
}

void TDBConvertCmdLineProcessor::RunSession()
{
    // A session that cannot be loaded or run must not keep the next
    // session files of a workspace from running.
    try {
        if (!FSession)
            ReadSessionFile();
        CmdLogger.Info(SessionFile);
        // A connection lost in an earlier session is made again once.
        const std::pair<TDBObjectFactory*, const char*> sides[] = {{FSourceDBFactory, "source"},
                                                                   {FDestDBFactory, "target"}};
        for (const auto& [factory, side] : sides)
            if (factory && factory->GetConnection().ReconnectIfLost())
                CmdLogger.Info(std::string("Connected again to the ") + side + " database, lost in an earlier session");
        // The session factory decides whether it can run the file; a refused file throws and
        // becomes a failed step in the catch below.
        if (!SessionFactory.IsSessionFile(SessionFile))
            throw ETabrelayError("invalid session file: " + SessionFile);
        // A session that runs but reports failure marks the run failed without throwing, so a
        // workspace goes on.
        if (!TConvertSessionCmdHandler(SessionFactory).RunSession(*FSession, LogFileName(), Settings))
            FStepFailed = true;
    } catch (const std::exception& e) {
        CmdLogger.Error(e.what());
        FStepFailed = true;
    }
}

void TDBConvertCmdLineProcessor::ExecuteSqlFile()
{
    // "check" (from the sql key) prefers the source and falls back to the target; "source" and
    // "dest" use only their own side.
    TDBObjectFactory* factory = SqlTarget == "source" ? FSourceDBFactory
                                : SqlTarget == "dest" ? FDestDBFactory
                                : FSourceDBFactory    ? FSourceDBFactory
                                                      : FDestDBFactory;
    // A side without a factory cannot run SQL; this counts as a failed step, not an exception.
    if (!factory) {
        CmdLogger.Error("can not execute sql file, check your parameter sql/source_sql/dest_sql.");
        FStepFailed = true;
        return;
    }
    CmdLogger.Info("start execute sql.");
    try {
        const std::string text = ReadExistingFile(SqlFile);
        CmdLogger.Info(text);
        if (!factory->GetSqlExecutor().Execute(text))
            FStepFailed = true;
    } catch (const std::exception& e) {
        CmdLogger.Error(std::string("exception: ") + e.what());
        FStepFailed = true;
    }
    CmdLogger.Info("end execute sql.");
}
