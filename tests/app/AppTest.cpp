/*
 * Tests the application singleton and its helpers: name and kind normalisation, the error each
 * class level raises before creation, single creation of TTabrelay, the choice between unattended
 * and window runs, and the system info text. The Application fixture registers the providers and
 * sets a command line before each test, and frees the instance after it, so each test starts with
 * no instance.
 */
#include "app/ULogonBatchFileCreator.h"
#include "app/UTabrelay.h"
#include "dac/UUniProviders.h"
#include "db/UDBKind.h"
#include "db/UDBObjectFactory.h"
#include "model/USessionObjectFactory.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

namespace {

class Application : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterUniProviders();
        TApp::SetCommandLine("/usr/bin/tabrelay", {"session=a.uld"});
    }
    // Without this, the next test would find the previous instance still registered.
    void TearDown() override { TTabrelay::FreeInstance(); }
    TIsolatedHome Home;
};

} // namespace

TEST(AppName, OnlyTheLowerCaseExeIsRemoved)
{
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:/Tools/Copy.exe", "Copy"},
        {"Tool.EXE", "Tool.EXE"},
        {"/usr/local/bin/tabrelay", "tabrelay"},
        {"./my.exe.tool", "my.tool"},
    };
    // Only a lowercase ".exe" is cut, even from the middle of a name, as "./my.exe.tool" shows;
    // ".EXE" stays.
    for (const auto& c : cases)
        EXPECT_EQ(AppNameFromPath(c.path), c.name) << c.path;
}

TEST(AppKinds, ShortNamesAreNormalised)
{
    struct Case {
        const char* shortName;
        const char* kind;
    } cases[] = {{"My", "Mysql"},   {"Ora", "Oracle"},        {"PG", "Postgres"}, {"Sql", "MsSql"},
                 {"Mdb", "Access"}, {"Postgres", "Postgres"}, {"ora", "ora"},     {"", ""}};
    // Known short names map to full kinds in any letter case shown; the lowercase "ora" and the
    // empty name come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(GetKindOfPrefix(c.shortName), c.kind) << c.shortName;
}

TEST_F(Application, NoInstanceGivesTheErrorOfEachLevel)
{
    EXPECT_FALSE(TApp::HasInstance());
    auto message = [](auto f) {
        try {
            f();
        } catch (const ETabrelayError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The messages are compared byte for byte.
    EXPECT_EQ(message([] { TApp::Instance(); }), "TApp not create.");
    EXPECT_EQ(message([] { TConvertApp::Instance(); }), "TConvertApp not create.");
    EXPECT_EQ(message([] { TDBConvertApp::Instance(); }), "TDBConvertApp not create.");
    EXPECT_FALSE(IsGUIMode());
}

TEST_F(Application, InstanceIsCreatedOnceAndSecondConstructionStopsSilently)
{
    TTabrelay& app = TTabrelay::Instance();
    EXPECT_EQ(&TTabrelay::Instance(), &app);
    EXPECT_EQ(&TApp::Instance(), &app);
    EXPECT_EQ(&TDBConvertApp::Instance(), &app);
    // A second construction throws EAbort and leaves the registered instance as it was.
    EXPECT_THROW(TTabrelay second, EAbort);
    EXPECT_EQ(&TApp::Instance(), &app); // the first one is untouched

    EXPECT_EQ(app.AppName, "tabrelay");
    EXPECT_EQ(app.SourceKind(), "Oracle");
    EXPECT_EQ(app.DestKind(), "Postgres");
    EXPECT_TRUE(app.IsDBToDB());
    // What the application owns works on its own database factories.
    EXPECT_TRUE(app.SessionFactory().IsSessionFile("a.uld"));
    EXPECT_EQ(app.LogonBatchFileCreator().SourceLogonOption, app.SourceLogonOption());
    EXPECT_EQ(app.LogonBatchFileCreator().DestLogonOption, app.DestLogonOption());
    EXPECT_NE(app.SourceLogonOption(), app.DestLogonOption());

    TTabrelay::FreeInstance();
    EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(Application, AnyArgumentSelectsTheUnattendedRun)
{
    // The window is never reached: nothing to log on from fails the run, and
    // an argument that is no key stops it.
    const std::pair<const char*, int> cases[] = {
        {"session=a.uld", ExitRunFailed}, {"not-a-pair", ExitError}, {"", ExitError}};
    // The instance is freed at the end of each case, so the next Instance call reads the new
    // command line.
    for (auto [arg, status] : cases) {
        TApp::SetCommandLine("/usr/bin/tabrelay", {arg});
        TTabrelay& app = TTabrelay::Instance();
        EXPECT_TRUE(app.IsCommandLine()) << arg;
        EXPECT_EQ(app.Run(), status) << arg;
        EXPECT_FALSE(app.GUIMode);
        TTabrelay::FreeInstance();
    }
    // With no arguments at all, the window run is selected instead.
    TApp::SetCommandLine("/usr/bin/tabrelay", {});
    EXPECT_FALSE(TTabrelay::Instance().IsCommandLine());
}

TEST_F(Application, WindowRunWithoutAWindowFailsClearly)
{
    TApp::SetCommandLine("/usr/bin/tabrelay", {});
    // No window run is registered, so Run must throw rather than return quietly.
    TDBToDB::SetWindowRun(nullptr);
    EXPECT_THROW(TTabrelay::Instance().Run(), ETabrelayError);
    EXPECT_FALSE(TApp::Instance().FileAppender); // the exception log is detached again
}

TEST_F(Application, SystemInfoNamesLanguageAndDecimalSeparator)
{
    // LC_ALL=C fixes the language name and the "." separator that the text must contain; lines are
    // joined with CR LF, and the text must not start with a separator.
    TScopedEnv lang("LC_ALL", "C");
    const std::string info = TTabrelay::Instance().GetSystemInfo();
    EXPECT_NE(info.find("\r\nSystem Language: C\r\nSystem Decimal Separator: ."), std::string::npos) << info;
    EXPECT_FALSE(info.starts_with("\r\n"));
}
