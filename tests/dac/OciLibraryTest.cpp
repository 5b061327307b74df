/*
 * Tests how TOciLibrary finds and loads the OCI client library and how its failures read.
 * DefaultCandidates lists bare library names in a fixed order. When ORACLE_HOME is set, it then
 * lists the same names under its lib folder and then under the folder itself. Load tries a list of
 * paths and throws an EDatabaseError naming every path tried, each reason, and hints about
 * LD_LIBRARY_PATH and ORACLE_HOME. TScopedEnv keeps each test's environment changes from reaching
 * the next test.
 */
#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UUniProviders.h"
#include "dac/oracle/UOciLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class TScopedEnv {
public:
    // The old value is copied into FOld before setenv, because the pointer getenv returns may be
    // overwritten by a later setenv. A null value unsets the variable for the scope instead of
    // setting it.
    TScopedEnv(const char* name, const char* value) : FName(name)
    {
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // With no saved value the variable did not exist before, so it is removed rather than left
    // set.
    ~TScopedEnv()
    {
        if (FOld)
            setenv(FName.c_str(), FOld->c_str(), 1);
        else
            unsetenv(FName.c_str());
    }

private:
    std::string FName;
    // Empty when the variable was unset at construction.
    std::optional<std::string> FOld;
};

// Returns the load error's text, or the marker "(loaded)" when Load succeeds, so tests can both
// read messages and detect an installed client.
std::string LoadError(const std::vector<std::string>& candidates)
{
    try {
        TOciLibrary::Load(candidates);
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return "(loaded)";
}

bool Contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

// A shared library that loads on usual x86-64 Linux but has no OCI functions; the test using it
// skips where the file is absent.
const char* const LibC = "/lib/x86_64-linux-gnu/libc.so.6";

} // namespace

TEST(OciLibrary, CandidatesAreEveryNameInEachFolderInOrder)
{
    const std::vector<std::string> names{"libclntsh.so",      "libclntsh.so.23.1", "libclntsh.so.21.1",
                                         "libclntsh.so.19.1", "libclntsh.so.18.1", "libclntsh.so.12.1"};
    {
        TScopedEnv home("ORACLE_HOME", nullptr);
        EXPECT_EQ(TOciLibrary::DefaultCandidates(), names);
    }
    {
        // The trailing slash in the value must not produce a doubled slash in the expected folder
        // paths.
        TScopedEnv home("ORACLE_HOME", "/opt/oracle/instantclient_21_12/");
        std::vector<std::string> expected = names;
        // Bare names come first, for the dynamic loader's own search, then each name under
        // ORACLE_HOME/lib, then each under ORACLE_HOME.
        for (const char* folder : {"/opt/oracle/instantclient_21_12/lib/", "/opt/oracle/instantclient_21_12/"})
            for (const std::string& name : names)
                expected.push_back(folder + name);
        EXPECT_EQ(TOciLibrary::DefaultCandidates(), expected);
    }
}

TEST(OciLibrary, MissingLibraryNamesItWhatWasTriedAndHowToProvideIt)
{
    TScopedEnv home("ORACLE_HOME", nullptr);
    // Only two explicit paths are tried, yet the message still lists every default name and says
    // that ORACLE_HOME is unset.
    const std::string message = LoadError({"/nonexistent/a/libclntsh.so", "/nonexistent/b/libclntsh.so"});
    const std::string allNames = "libclntsh.so, libclntsh.so.23.1, libclntsh.so.21.1, libclntsh.so.19.1, "
                                 "libclntsh.so.18.1, libclntsh.so.12.1";
    EXPECT_TRUE(Contains(message, allNames)) << message;
    // "No such file" is the loader's reason for each missing path, carried into the message.
    for (const char* part : {"/nonexistent/a/libclntsh.so", "/nonexistent/b/libclntsh.so", "No such file",
                             "Instant Client", "LD_LIBRARY_PATH", "ORACLE_HOME is not set"})
        EXPECT_TRUE(Contains(message, part)) << part << " missing in: " << message;
}

TEST(OciLibrary, LibraryWithoutOciFunctionsNamesTheMissingFunction)
{
    if (!std::filesystem::exists(LibC))
        GTEST_SKIP() << LibC << " is not on this machine";
    // The missing file is passed over; the first library that loads is checked.
    const std::string message = LoadError({"/nonexistent/libclntsh.so", LibC});
    // The first library that loads lacks OCIEnvNlsCreate, so the message names that function and
    // the path it was looked up in.
    EXPECT_TRUE(Contains(message, "OCIEnvNlsCreate")) << message;
    EXPECT_TRUE(Contains(message, LibC)) << message;
    EXPECT_TRUE(Contains(message, "LD_LIBRARY_PATH")) << message;
}

TEST(OciLibrary, OracleConnectionWithoutClientLibraryFailsClearly)
{
    // A nonexistent ORACLE_HOME makes the folder candidates point nowhere, and the oci back end is
    // forced so that Connect must load the library.
    TScopedEnv home("ORACLE_HOME", "/nonexistent/oracle-home");
    TScopedEnv backend("TABRELAY_ORACLE_BACKEND", "oci");
    // Skips when any default candidate loads here, since Connect would then get past the library
    // step.
    if (LoadError(TOciLibrary::DefaultCandidates()) == "(loaded)")
        GTEST_SKIP() << "an Oracle client library is installed here";
    RegisterUniProviders();
    TConnection conn("Oracle");
    conn.Server = "db1:1521:ORCL";
    conn.SpecificOptions.SetValue("Direct", "True");
    try {
        conn.Connect();
        FAIL() << "connected without a client library";
    } catch (const EDatabaseError& e) {
        const std::string message = e.what();
        // The connection's error carries the whole candidate list, so names under both the lib
        // folder and the bare ORACLE_HOME folder appear, including the first and last names.
        for (const char* part :
             {"libclntsh.so", "LD_LIBRARY_PATH", "ORACLE_HOME", "/nonexistent/oracle-home/lib/libclntsh.so",
              "/nonexistent/oracle-home/lib/libclntsh.so.12.1", "/nonexistent/oracle-home/libclntsh.so.23.1"})
            EXPECT_TRUE(Contains(message, part)) << part << " missing in: " << message;
    }
    // A failed Connect leaves the connection closed and reporting no server version.
    EXPECT_FALSE(conn.Connected());
    EXPECT_EQ(conn.ServerVersion(), "");
}
