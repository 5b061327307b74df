/*
 * Converts database kind names between the forms users type, provider names and class registry
 * names. NormalizeKind matches lowercase fragments anywhere in the name, while the other functions
 * compare exactly through Lookup; every function hands back its input unchanged when nothing
 * matches.
 */
#include "db/UDBKind.h"

#include "util/UStrUtils.h"

#include <initializer_list>
#include <utility>

namespace {

using TNamePairs = std::initializer_list<std::pair<const char*, const char*>>;

// Exact, case-sensitive search; the first matching pair wins.
std::string Lookup(const std::string& name, TNamePairs table)
{
    for (const auto& [from, to] : table)
        if (name == from)
            return to;
    return name;
}

} // namespace

std::string NormalizeKind(const std::string& kind)
{
    static const std::pair<const char*, const char*> rules[] = {
        {"postgres", "Postgres"}, {"sql server", "MsSql"}, {"mysql", "Mysql"}, {"sqlite", "Sqlite"}, {"dbf", "DBF"}};
    const std::string lower = LowerCase(kind);
    // The first rule whose fragment occurs wins, so "Microsoft SQL Server" gives "MsSql" and
    // "PostgreSQL" gives "Postgres".
    for (const auto& [part, normal] : rules)
        if (lower.find(part) != std::string::npos)
            return normal;
    return kind;
}

std::string GetProviderNameOfKind(const std::string& kind)
{
    return Lookup(kind,
                  {{"MsSql", "SQL Server"}, {"Mysql", "MySQL"}, {"Postgres", "PostgreSQL"}, {"Sqlite", "SQLite"}});
}

std::string GetKindOfPrefix(const std::string& prefix)
{
    return Lookup(prefix,
                  {{"My", "Mysql"}, {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"}, {"Mdb", "Access"}});
}

std::string GetKindClassName(const std::string& kind, const std::string& role)
{
    const std::string k = NormalizeKind(kind);
    // For example, kind "postgresql" and role "Helper" give "UPostgresHelper.TPostgresHelper".
    return "U" + k + role + ".T" + k + role;
}
