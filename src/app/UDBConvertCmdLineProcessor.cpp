#include "app/UDBConvertCmdLineProcessor.h"

#include "app/UConvertSessionCmdHandler.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "log/ULogger.h"
#include "model/USessionObjectFactory.h"
#include "settings/UMyIniFile.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"

#include <filesystem>

namespace {

bool FileExists(const std::string& fileName)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

} // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(TSessionObjectFactory& sessionFactory,
                                                       TDBObjectFactory* sourceDBFactory,
                                                       TDBObjectFactory* destDBFactory)
    : TCmdLineProcessor(sessionFactory), FSourceDBFactory(sourceDBFactory), FDestDBFactory(destDBFactory)
{
}

std::string TDBConvertCmdLineProcessor::KeysHelp()
{
    return "Keys (names in any letter case, values trimmed):\n"
           "  session=FILE            run a session file (.uld, .ulq, .uls, .ula)\n"
           "  workspace=FILE          run the session files listed in FILE, one path a line, in order\n"
           "  logfile=FILE            append every message of the run to FILE (without it the run is silent)\n"
           "  source_sql=FILE         execute the SQL script FILE on the source database\n"
           "  dest_sql=FILE           execute the SQL script FILE on the target database\n"
           "  sql=FILE                execute the SQL script FILE on the source database\n"
           "A workspace is run before a session; an SQL file only when neither is given, source_sql\n"
           "before dest_sql before sql.\n"
           "\n"
           "Connection parameters; without them both databases log on from the sections SourceDB\n"
           "and TargetDB of the session file. A key whose name holds \"server\" or \"database\"\n"
           "makes both databases log on from these parameters:\n"
           "  oracle_username=NAME    source (Oracle) user\n"
           "  oracle_password=TEXT    source password\n"
           "  oracle_database=DB      source tnsnames alias, or HOST:PORT:SID\n"
           "  oracle_mode=MODE        source connect mode: normal, sysdba or sysoper\n"
           "  oracle_unicode=BOOL     source connection uses Unicode: true or false\n"
           "  postgres_username=NAME  target (PostgreSQL) user\n"
           "  postgres_password=TEXT  target password\n"
           "  postgres_server=HOST    target host name or address\n"
           "  postgres_database=DB    target database\n"
           "  postgres_port=PORT      target port\n"
           "  postgres_unicode=BOOL   target connection uses Unicode: true or false\n"
           "  username=NAME           user of either side whose own key is empty\n"
           "  password=TEXT           password of either side whose own key is empty\n"
           "  database=DB             database of either side whose own key is empty\n"
           "  server=HOST             target host when postgres_server is empty\n"
           "  port=PORT               target port when postgres_port is empty\n"
           "  mode=MODE               source connect mode when oracle_mode is empty\n"
           "  unicode=BOOL            Unicode use of either side whose own key is empty\n"
           "Other users of the machine can read a program's arguments; the sections of a session\n"
           "file (readable by its owner only) keep passwords out of sight.\n";
}

bool TDBConvertCmdLineProcessor::Process()
{
    SessionFile = ParamValue("session");
    if (!Logon())
        return false;
    WorkspaceFile = ParamValue("workspace");
    if (!WorkspaceFile.empty()) {
        RunWorkspace();
    } else if (!SessionFile.empty()) {
        RunSession();
    } else {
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
    return !FStepFailed;
}

bool TDBConvertCmdLineProcessor::HasConnectionParams() const
{
    for (int i = 0; i < Params().Count(); ++i) {
        const std::string name = LowerCase(Params().Names(i));
        if (name.find("database") != std::string::npos || name.find("server") != std::string::npos)
            return true;
    }
    return false;
}

bool TDBConvertCmdLineProcessor::HasSection(const std::string& section) const
{
    return !SessionFile.empty() && TMyIniFile(SessionFile).SectionExists(section);
}

bool TDBConvertCmdLineProcessor::Logon()
{
    if (!FSourceDBFactory && !FDestDBFactory)
        return true;
    try {
        const bool fromCmdParams = HasConnectionParams();
        if (FSourceDBFactory && !LogonSource(fromCmdParams))
            return false;
        if (FDestDBFactory && FDestDBFactory != FSourceDBFactory && !LogonDest(fromCmdParams))
            return false;
        return true;
    } catch (const std::exception& e) {
        CmdLogger.Error(e.what());
        return false;
    }
}

bool TDBConvertCmdLineProcessor::LogonSource(bool fromCmdParams)
{
    TDBLogon& logon = FSourceDBFactory->GetLogon();
    if (fromCmdParams)
        return logon.LogonFromCmdParams(Params());
    if (HasSection("SourceDB"))
        return logon.LogonFromIni(SessionFile, "SourceDB");
    if (FDestDBFactory == FSourceDBFactory && HasSection("TargetDB"))
        return logon.LogonFromIni(SessionFile, "TargetDB");
    CmdLogger.Error("Can not logon Source DB, no cmd params, no ini values.");
    return false;
}

bool TDBConvertCmdLineProcessor::LogonDest(bool fromCmdParams)
{
    TDBLogon& logon = FDestDBFactory->GetLogon();
    if (fromCmdParams)
        return logon.LogonFromCmdParams(Params());
    if (HasSection("TargetDB"))
        return logon.LogonFromIni(SessionFile, "TargetDB");
    CmdLogger.Error("Can not logon Target DB, no cmd params, no ini values.");
    return false;
}

void TDBConvertCmdLineProcessor::RunWorkspace()
{
    if (!FileExists(WorkspaceFile)) {
        CmdLogger.Error("workspace file: " + WorkspaceFile + " not exists.");
        FStepFailed = true;
        return;
    }
    CmdLogger.Info(WorkspaceFile);
    TStringList lines;
    lines.SetText(ReadExistingFile(WorkspaceFile));
    for (const std::string& line : lines.Items()) {
        SessionFile = Trim(line);
        // A blank line names no session; it is not a missing one.
        if (!SessionFile.empty())
            RunSession();
    }
}

void TDBConvertCmdLineProcessor::RunSession()
{
    if (!FileExists(SessionFile)) {
        CmdLogger.Error("session file: " + SessionFile + " not exists.");
        FStepFailed = true;
        return;
    }
    CmdLogger.Info(SessionFile);
    if (!SessionFactory.IsSessionFile(SessionFile)) {
        CmdLogger.Error("invalid session file: " + SessionFile);
        FStepFailed = true;
        return;
    }
    // A session that cannot be loaded or run must not keep the next
    // session files of a workspace from running.
    try {
        if (!TConvertSessionCmdHandler(SessionFactory).RunSession(SessionFile, LogFileName()))
            FStepFailed = true;
    } catch (const std::exception& e) {
        CmdLogger.Error(e.what());
        FStepFailed = true;
    }
}

void TDBConvertCmdLineProcessor::ExecuteSqlFile()
{
    TDBObjectFactory* factory = SqlTarget == "source" ? FSourceDBFactory
                                : SqlTarget == "dest" ? FDestDBFactory
                                : FSourceDBFactory    ? FSourceDBFactory
                                                      : FDestDBFactory;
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
