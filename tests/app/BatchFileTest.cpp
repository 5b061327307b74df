/*
 * Tests the logon batch file support. Session file names yield proposed log and script names.
 * Validate checks source, then target, then the three names, in a fixed order with fixed messages.
 * Parameter texts mask any password. CreateBatchFile writes the connection settings into a private
 * session file, plus a shell script that only runs the program with its quoted session and log
 * arguments. FillOracle and FillPostgres set complete logon options, and ModeOf reads a file's
 * permission bits.
 */
#include "app/UBatchOptions.h"
#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"
#include "db/oracle/UOracleDBLogonOption.h"
#include "db/postgres/UPostgresDBLogonOption.h"
#include "settings/UMyIniFile.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "util/UFileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

void FillOracle(TOracleDBLogonOption& o)
{
    o.Username = "scott";
    o.Password = "tiger";
    o.Protocol = TOracleDBLogonOption::TcpIpConnect;
    o.Server = "orahost";
    o.Port = "1521";
    o.Database = "ORCL";
    o.Mode = "normal";
    o.UseUnicode = "True";
}

void FillPostgres(TPostgresDBLogonOption& o)
{
    o.Username = "u";
    o.Password = "p";
    o.Server = "pghost";
    o.Port = "5432";
    o.Database = "d";
    o.UseUnicode = "False";
}

mode_t ModeOf(const std::string& file)
{
    // st starts zeroed, so a failed stat is reported and yields mode 0.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

} // namespace

TEST(BatchFile, ProposedNamesReplaceTheExtension)
{
    struct Case {
        const char* Session;
        const char* Log;
        const char* Script;
    } cases[] = {
        {"/data/run.uld", "/data/run.log", "/data/run.sh"},
        {"/da.ta/my run.v2.ula", "/da.ta/my run.v2.log", "/da.ta/my run.v2.sh"},
        {"/da.ta/plain", "/da.ta/plain.log", "/da.ta/plain.sh"},
        {"/x.uld/a.uld", "/x.uld/a.log", "/x.uld/a.sh"},
        {"/x/A.ULD", "/x/A.log", "/x/A.sh"},
        {"/x.uld/noext", "/x.uld/noext.log", "/x.uld/noext.sh"},
        {"/x/.uld", "/x/.uld.log", "/x/.uld.sh"},
        // Never the session file's own name.
        {"/x/a.log", "/x/a.log.log", "/x/a.sh"},
        {"/x/a.sh", "/x/a.log", "/x/a.sh.sh"},
        {"", "", ""},
    };
    // Only the extension of the last path element is replaced, whatever its case. "/x.uld/a.uld"
    // keeps its folder, and a name that is only a dot and an extension, like "/x/.uld", counts as
    // having none. A session named like the proposed log or script gets a second extension
    // instead, and an empty session gives empty names.
    TOracleDBLogonOption ora;
    TLogonBatchFileCreator creator(&ora, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(TBatchFileCreator::ProposedLogFile(c.Session), c.Log) << c.Session;
        EXPECT_EQ(TBatchFileCreator::ProposedBatchFile(c.Session), c.Script) << c.Session;
        const auto options = creator.NewOptions(c.Session);
        EXPECT_EQ(options->SessionFile, c.Session);
        EXPECT_EQ(options->LogFile, c.Log);
        EXPECT_EQ(options->BatchFile, c.Script);
    }

    // The dialog gets logon options that carry the application's settings.
    creator.ShowDialog("/data/run.uld"); // no dialog: nothing happens
    std::string shownTypes;
    creator.ShowBatchDialog = [&](TBatchOptions& options) {
        auto& logon = dynamic_cast<TLogonBatchOptions&>(options);
        shownTypes = logon.SourceDBType() + "|" + logon.DestDBType() + "|" + logon.LogFile;
    };
    creator.ShowDialog("/data/run.uld");
    // The destination type is empty because the creator was built without a destination option.
    EXPECT_EQ(shownTypes, "Oracle||/data/run.log");
}

TEST(BatchFile, ValidateChecksSourceTargetThenTheNamesInOrder)
{
    TOracleDBLogonOption ora;
    TPostgresDBLogonOption pg;
    // Both sides start empty, and each step fixes the field the previous message named, so the
    // messages must appear in exactly this order.
    TLogonBatchOptions options(&ora, &pg);
    struct Step {
        std::function<void()> Fix; // applied before Validate
        const char* Message;       // empty: valid
    } steps[] = {
        {[] {}, "Please enter Username."},
        {[&] { ora.Username = "scott"; }, "Please enter Password."},
        {[&] { ora.Password = "tiger"; }, "Please input Database"},
        {[&] { ora.Database = "ORCL"; }, "Please enter Username."}, // now the target's
        {[&] {
             FillPostgres(pg);
             pg.Server.clear();
         },
         "Please enter Server (hostname or ip)."},
        {[&] {
             pg.Server = "h";
             pg.Port.clear();
         },
         "Please enter Port."},
        {[&] { pg.Port = "5432"; }, "Please enter sessoin file name."},
        {[&] { options.SessionFile = "s.uld"; }, "Please enter log file name."},
        {[&] { options.LogFile = "s.log"; }, "Please enter batch file name."},
        {[&] { options.BatchFile = "s.sh"; }, ""},
    };
    // ErrorMessage is cleared before each call so that a message left by an earlier step cannot
    // satisfy the check; an empty expected message means Validate must return true.
    for (const Step& s : steps) {
        s.Fix();
        options.ErrorMessage.clear();
        EXPECT_EQ(options.Validate(), *s.Message == '\0') << s.Message;
        EXPECT_EQ(options.ErrorMessage, s.Message);
    }
    // An absent side is not checked.
    TLogonBatchOptions sourceOnly(&ora, nullptr);
    sourceOnly.SessionFile = "s.uld";
    sourceOnly.LogFile = "s.log";
    sourceOnly.BatchFile = "s.sh";
    EXPECT_TRUE(sourceOnly.Validate());
}

TEST(BatchFile, ParameterTextsHideThePasswordWhateverItHolds)
{
    struct Case {
        const char* Password;
        const char* OracleText;
    } cases[] = {
        {"tiger", " oracle_username=\"scott\" oracle_password=\"******\" oracle_database=\"orahost:1521:ORCL\" "
                  "oracle_mode=\"normal\" oracle_unicode=\"True\""},
        {"ti\"ger", " oracle_username=\"scott\" oracle_password=\"******\" oracle_database=\"orahost:1521:ORCL\" "
                    "oracle_mode=\"normal\" oracle_unicode=\"True\""},
        {"a\" password=\"b",
         " oracle_username=\"scott\" oracle_password=\"******\" oracle_database=\"orahost:1521:ORCL\" "
         "oracle_mode=\"normal\" oracle_unicode=\"True\""},
        // Without a password the text is the plain parameter text.
        {"", " oracle_username=\"scott\" oracle_password=\"\" oracle_database=\"orahost:1521:ORCL\" "
             "oracle_mode=\"normal\" oracle_unicode=\"True\""},
    };
    // The quoted passwords try to end the quoted value early; for any non-empty password both
    // texts must show "******" and must not contain the password anywhere.
    for (const Case& c : cases) {
        TOracleDBLogonOption ora;
        FillOracle(ora);
        ora.Password = c.Password;
        TPostgresDBLogonOption pg;
        FillPostgres(pg);
        pg.Password = c.Password;
        TLogonBatchOptions options(&ora, &pg);
        EXPECT_EQ(options.SourceParamsText(), c.OracleText) << c.Password;
        const std::string pgText = options.DestParamsText();
        EXPECT_EQ(pgText, std::string(" postgres_username=\"u\" postgres_password=\"") + (*c.Password ? "******" : "") +
                              "\" postgres_server=\"pghost\" postgres_database=\"d\" postgres_port=\"5432\" "
                              "postgres_unicode=\"False\"")
            << c.Password;
        if (*c.Password) {
            EXPECT_EQ(options.SourceParamsText().find(c.Password), std::string::npos);
            EXPECT_EQ(pgText.find(c.Password), std::string::npos);
        } else {
            // With an empty password, the masked text equals the option's own GetCmdParams.
            EXPECT_EQ(options.SourceParamsText(), ora.GetCmdParams());
        }
        EXPECT_EQ(options.SourceDBType(), "Oracle");
        EXPECT_EQ(options.DestDBType(), "PostgreSQL");
    }
    // With no options at all, types and texts are empty strings.
    TLogonBatchOptions none(nullptr, nullptr);
    EXPECT_EQ(none.SourceDBType(), "");
    EXPECT_EQ(none.DestParamsText(), "");
}

TEST(BatchFile, ScriptIsOneQuotedCommandLineThatRunsNothingElse)
{
    TIsolatedHome home;
    TTempDir dir;
    // The folder name holds a single quote and two command substitutions, which the script must
    // pass on as literal text.
    const std::string folder = dir.File("it's a $(touch pwned) `touch pwned2` folder");
    std::filesystem::create_directory(folder);
    TOracleDBLogonOption ora;
    FillOracle(ora);
    TPostgresDBLogonOption pg;
    FillPostgres(pg);
    pg.Password = "secret\"pw";
    TLogonBatchOptions options(&ora, &pg);
    // The session name tries to close the quoting and run a second command.
    options.SessionFile = folder + "/s'; rm -rf x; '.uld";
    options.LogFile = folder + "/run $HOME.log";
    options.BatchFile = folder + "/run.sh";
    WriteWholeFile(options.SessionFile, "[TableToTable]\r\nConvertType=TableToTable\r\n");
    ::chmod(options.SessionFile.c_str(), 0644);
    options.CreateBatchFile();

    // The exact bytes, for this very program.
    auto q = [](const std::string& s) {
        // POSIX shell single quoting: each ' becomes '\'' inside the quotes, so it's becomes
        // 'it'\''s'.
        std::string out = "'";
        for (char c : s)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string script = ReadWholeFile(options.BatchFile);
    // The whole script is the shebang, the quoted executable, two spaces, and the two quoted
    // arguments; no password appears in it.
    EXPECT_EQ(script, "#!/bin/sh\n" + q(ExecutableFile()) + "  session=" + q(options.SessionFile) +
                          " logfile=" + q(options.LogFile) + "\n");
    // Only the owner may read, write or run the script.
    EXPECT_EQ(ModeOf(options.BatchFile), 0700u);
    EXPECT_EQ(script.find("tiger"), std::string::npos);
    EXPECT_EQ(script.find("secret"), std::string::npos);

    // The connection settings went into the session file, which stays private.
    EXPECT_EQ(ModeOf(options.SessionFile), 0600u);
    // Reading both sections back gives the same command parameters, so the connection settings
    // live in the session file and not in the script.
    TOracleDBLogonOption oraBack;
    oraBack.LoadFromIni(options.SessionFile, "SourceDB");
    EXPECT_EQ(oraBack.GetCmdParams(), ora.GetCmdParams());
    TPostgresDBLogonOption pgBack;
    pgBack.LoadFromIni(options.SessionFile, "TargetDB");
    EXPECT_EQ(pgBack.GetCmdParams(), pg.GetCmdParams());
    EXPECT_TRUE(TMyIniFile(options.SessionFile).SectionExists("TableToTable"));

    // Run by the shell, the program gets exactly the two arguments.
    const std::string echo = folder + "/print args";
    // Prints each argument it receives followed by "|", so any splitting or extra words show up in
    // its output.
    WriteWholeFile(echo, "#!/bin/sh\nfor a; do printf '%s|' \"$a\"; done\n");
    ::chmod(echo.c_str(), 0700);
    // The script is written again to run the printer in place of this program.
    options.Executable = echo;
    options.CreateBatchFile();
    const TRunResult r = RunProgram("/bin/sh", {options.BatchFile});
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Stdout, "session=" + options.SessionFile + "|logfile=" + options.LogFile + "|");
    // Neither the working folder nor the test folder may hold a file made by the substitutions in
    // the folder name.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("pwned"), std::string::npos) << entry.path();
}
