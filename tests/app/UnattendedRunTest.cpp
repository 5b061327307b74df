// Runs the real executable the way a scheduler does.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

struct TRunResult {
    int Status = -1;
    std::string Stdout, Stderr;
};

TRunResult RunTabrelay(const std::string& envPrefix, const std::string& args)
{
    const char* bin = std::getenv("TABRELAY_BIN");
    if (!bin) throw std::runtime_error("TABRELAY_BIN is not set (run the tests through ctest)");
    TTempDir out;
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + envPrefix + " '" + bin +
                      "' " + args + " >'" + out.File("o") + "' 2>'" + out.File("e") + "'";
    int raw = std::system(cmd.c_str());
    TRunResult r;
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.Stdout = ReadWholeFile(out.File("o"));
    r.Stderr = ReadWholeFile(out.File("e"));
    return r;
}

} // namespace

TEST(UnattendedRun, NeedsNoDisplay)
{
    TIsolatedHome home;
    for (const char* args : {"x=y", "not-a-pair", "'session=/no such/file.uld'"}) {
        TRunResult r = RunTabrelay("", args);
        EXPECT_EQ(r.Status, 0) << args << ": " << r.Stderr;
        EXPECT_EQ(r.Stderr, "") << args;
    }
}

TEST(UnattendedRun, StartFailureIsOneLineOnStandardError)
{
    TTempDir dir;
    WriteWholeFile(dir.File("file"), "not a folder");
    TRunResult r = RunTabrelay("XDG_DATA_HOME='" + dir.File("file") + "'", "x=y");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Stderr, "tabrelay: Cannot create \"" + dir.File("file") + "/Tabrelay\"\n");
}
