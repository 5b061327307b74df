#include "app/UDBConvertApp.h"

#include "util/UExceptions.h"

#include <array>
#include <utility>

std::string KindFromShortName(const std::string& name)
{
    static const std::array<std::pair<const char*, const char*>, 5> kinds{{
        {"My", "Mysql"}, {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"}, {"Mdb", "Access"},
    }};
    for (const auto& [shortName, kind] : kinds)
        if (name == shortName) return kind;
    return name;
}

TDBConvertApp& TDBConvertApp::Instance()
{
    auto* app = HasInstance() ? dynamic_cast<TDBConvertApp*>(&TApp::Instance()) : nullptr;
    if (!app) throw ETabrelayError("TDBConvertApp not create.");
    return *app;
}

void TDBConvertApp::InitSourceKind()
{
    std::string pair = PairName();
    FSourceKind = KindFromShortName(pair.substr(0, pair.find("To")));
}

void TDBConvertApp::InitDestKind()
{
    std::string pair = PairName();
    auto pos = pair.find("To");
    FDestKind = pos == std::string::npos ? std::string() : KindFromShortName(pair.substr(pos + 2));
}

void TDBConvertApp::InitDBFactories()
{
    InitSourceKind();
    InitDestKind();
}

bool TDBConvertApp::RunCommandLine()
{
    // Nothing is run unattended yet beyond the start itself.
    return true;
}
