#include "support/StandInCrontab.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string PathWithStandIn()
{
    const char* path = std::getenv("PATH");
    return std::string(TABRELAY_TEST_STANDIN_DIR) + ":" + (path ? path : "/usr/bin:/bin");
}

} // namespace

// FDir is declared before both TScopedEnv members, so TableFile() already names a path inside it
// here. Reverse destruction restores the variables before the folder is removed.
TStandInCrontab::TStandInCrontab()
    : FPath("PATH", PathWithStandIn().c_str()), FTable("TABRELAY_TEST_CRONTAB", TableFile().c_str())
{
}

std::string TStandInCrontab::Table() const
{
    // A missing file means no table, so this returns an empty string instead of letting
    // ReadWholeFile throw.
    return std::filesystem::exists(TableFile()) ? ReadWholeFile(TableFile()) : std::string();
}

void TStandInCrontab::SetTable(const std::string& table) const
{
    WriteWholeFile(TableFile(), table);
}
