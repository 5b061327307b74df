/*
 * Checks how TOracleDBLogonOption finds and reads tnsnames.ora: ParseTnsNames lists the aliases in
 * a file's text, GetTnsNamesFile picks the file from TNS_ADMIN or ORACLE_HOME, and GetTnsNames
 * fills a list from that file. Each case sets the variables through TScopedEnv and reads files
 * written into a temporary folder.
 */
#include "db/oracle/UOracleDBLogonOption.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Names = std::vector<std::string>;

// The aliases in the order the text gives them.
Names Parse(const std::string& text)
{
    return TOracleDBLogonOption::ParseTnsNames(text).Items();
}

Names Listed()
{
    // Starting the list with an entry lets each check also show that GetTnsNames replaces the
    // list's contents.
    TStringList list;
    list.Add("left over");
    TOracleDBLogonOption::GetTnsNames(list);
    return list.Items();
}

void WriteTns(const std::string& folder, const std::string& alias)
{
    std::filesystem::create_directories(folder);
    WriteWholeFile(folder + "/tnsnames.ora", alias + " = (DESCRIPTION = (ADDRESS = (HOST = h)(PORT = 1521)))\n");
}

} // namespace

// Aliases are the names before "=" outside any parentheses. A .WORLD suffix is dropped whatever
// its case, other dotted names stay whole, and lines starting with "#" are skipped.
TEST(TnsNames, ParsesAliasesAtDepthZero)
{
    struct Case {
        const char* text;
        Names names;
    } cases[] = {
        {"ORCL =\r\n  (DESCRIPTION =\r\n    (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521))\r\n"
         "    (CONNECT_DATA = (SERVICE_NAME = orcl.example.com))\r\n  )\r\n",
         {"ORCL"}},
        // Nested parentheses, several aliases, LF line ends.
        {"A=(D=(X=(Y=1)(Z=2))(W=3))\nB = (D = (E = (F = (G = 4))))\nC=(D=5)\n", {"A", "B", "C"}},
        // Comment lines, also indented; their words are no aliases.
        {"# FAKE = (x)\n   #OTHER=(y)\nREAL = (D=1)\n", {"REAL"}},
        // A ".WORLD" suffix disappears in any case; other domains are joined.
        {"PROD.WORLD = (D=1)\ntest.world=(D=2)\nsales.example.com = (D=3)\nWORLD = (D=4)\n",
         {"PROD", "test", "sales.example.com", "WORLD"}},
        // Hyphens, digits and underscores stay in the name.
        {"my-db_2 = (D=1)\n9i = (D=2)\n", {"my-db_2", "9i"}},
        // Words inside the descriptions are never aliases, even across lines.
        {"X =\n(DESCRIPTION =\n(ADDRESS_LIST =\n(ADDRESS = (HOST = not.an.alias))\n)\n)\nY = (D=1)\n", {"X", "Y"}},
        {"", {}},
        {"# only a comment\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), c.names) << c.text;
}

// The search tries TNS_ADMIN if its folder holds the file, then ORACLE_HOME/network/admin, then
// ORACLE_HOME/net80/admin. A trailing slash gives the same path, and with neither variable set
// both the file name and the list are empty.
TEST(TnsNames, FileIsFoundThroughTnsAdminThenTheOracleHome)
{
    TTempDir dir;
    const std::string admin = dir.File("admin");
    const std::string home = dir.File("home");
    WriteTns(admin, "FROM_TNS_ADMIN");
    WriteTns(home + "/network/admin", "FROM_NETWORK");
    WriteTns(home + "/net80/admin", "FROM_NET80");

    const std::string unset = "<unset>";
    struct Case {
        std::string oracleHome;
        std::string tnsAdmin;
        std::string file;
        Names names;
    } cases[] = {
        {unset, unset, "", {}},
        {home, unset, home + "/network/admin/tnsnames.ora", {"FROM_NETWORK"}},
        {home + "/", unset, home + "/network/admin/tnsnames.ora", {"FROM_NETWORK"}},
        {home, admin, admin + "/tnsnames.ora", {"FROM_TNS_ADMIN"}},
        {home, admin + "/", admin + "/tnsnames.ora", {"FROM_TNS_ADMIN"}},
        // TNS_ADMIN alone serves a client installed without a home.
        {unset, admin, admin + "/tnsnames.ora", {"FROM_TNS_ADMIN"}},
        // A TNS_ADMIN without the file falls back to the home.
        {home, dir.File("empty"), home + "/network/admin/tnsnames.ora", {"FROM_NETWORK"}},
    };
    // The "<unset>" marker becomes nullptr for TScopedEnv.
    auto value = [&](const std::string& s) { return s == unset ? nullptr : s.c_str(); };
    for (const auto& c : cases) {
        TScopedEnv h("ORACLE_HOME", value(c.oracleHome));
        TScopedEnv t("TNS_ADMIN", value(c.tnsAdmin));
        EXPECT_EQ(TOracleDBLogonOption::GetTnsNamesFile(), c.file) << c.oracleHome << " " << c.tnsAdmin;
        EXPECT_EQ(Listed(), c.names) << c.oracleHome << " " << c.tnsAdmin;
    }

    // With network/admin gone the net80 file is used, and with both gone nothing is listed.
    std::filesystem::remove(home + "/network/admin/tnsnames.ora");
    TScopedEnv h("ORACLE_HOME", home.c_str());
    TScopedEnv t("TNS_ADMIN", nullptr);
    EXPECT_EQ(Listed(), Names{"FROM_NET80"});
    std::filesystem::remove(home + "/net80/admin/tnsnames.ora");
    EXPECT_EQ(Listed(), Names{});
}

// SqlLoaderExists needs bin/sqlldr under ORACLE_HOME to be a file, not a folder, and is false when
// ORACLE_HOME is unset.
TEST(OracleClient, LookupsComeFromTheEnvironment)
{
    TTempDir dir;
    TScopedEnv h("ORACLE_HOME", dir.Path().c_str());
    TScopedEnv t("TNS_ADMIN", "/etc/oracle");
    EXPECT_EQ(TOracleDBLogonOption::GetOracleHome(), dir.Path());
    EXPECT_EQ(TOracleDBLogonOption::GetTnsAdmin(), "/etc/oracle");
    EXPECT_FALSE(TOracleDBLogonOption::SqlLoaderExists());
    std::filesystem::create_directories(dir.File("bin/sqlldr")); // a folder is no loader
    EXPECT_FALSE(TOracleDBLogonOption::SqlLoaderExists());
    std::filesystem::remove(dir.File("bin/sqlldr"));
    WriteWholeFile(dir.File("bin/sqlldr"), "#!/bin/sh\n");
    EXPECT_TRUE(TOracleDBLogonOption::SqlLoaderExists());

    TScopedEnv none("ORACLE_HOME", nullptr);
    EXPECT_EQ(TOracleDBLogonOption::GetOracleHome(), "");
    EXPECT_FALSE(TOracleDBLogonOption::SqlLoaderExists());
}
