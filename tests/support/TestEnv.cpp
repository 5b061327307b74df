#include "support/TestEnv.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace testenv {
namespace {

const char* const kPgFields[] = {"HOST", "PORT", "USER", "PASSWORD", "DATABASE"};
const char* const kSshFields[] = {"HOST", "PORT", "USER", "PASSWORD"};

std::optional<std::string> Var(const std::string& name)
{
    const char* v = std::getenv(name.c_str());
    if (v == nullptr || *v == '\0')
        return std::nullopt;
    return std::string(v);
}

// Values in field order, or empty when any is missing.
template <std::size_t N>
std::optional<std::vector<std::string>> ReadAll(const char* prefix, const char* const (&fields)[N])
{
    // Stops at the first missing field; Missing() is what collects all of them for the message.
    std::vector<std::string> values;
    for (const char* f : fields) {
        auto v = Var(std::string(prefix) + f);
        if (!v)
            return std::nullopt;
        values.push_back(std::move(*v));
    }
    return values;
}

template <std::size_t N> std::string Missing(const char* server, const char* prefix, const char* const (&fields)[N])
{
    std::string unset;
    for (const char* f : fields) {
        const std::string name = std::string(prefix) + f;
        // Names are joined with ", ". For example, with HOST and PASSWORD unset this gives
        // "TABRELAY_TEST_PG_HOST, TABRELAY_TEST_PG_PASSWORD".
        if (!Var(name))
            unset += (unset.empty() ? "" : ", ") + name;
    }
    return std::string("no test ") + server + " (unset: " + unset +
           "); run scripts/test, or `testing/servers start` and "
           "`eval \"$(testing/servers env)\"`";
}

// Single-quoted libpq value: only backslash and quote need escaping.
std::string Quoted(std::string_view s)
{
    std::string out = "'";
    for (char c : s) {
        // For example, o'b\c becomes 'o\'b\\c', which also lets an empty value or one with blanks
        // pass as a single keyword value.
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '\'';
    return out;
}

} // namespace

std::optional<PgServer> PgServerFromEnv()
{
    auto v = ReadAll("TABRELAY_TEST_PG_", kPgFields);
    if (!v)
        return std::nullopt;
    // Positions follow kPgFields: host, port, user, password, database.
    return PgServer{(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]};
}

std::optional<PgServer> OraStandinFromEnv()
{
    auto v = ReadAll("TABRELAY_TEST_ORA_", kPgFields);
    if (!v)
        return std::nullopt;
    return PgServer{(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]};
}

std::optional<SshServer> SshServerFromEnv()
{
    auto v = ReadAll("TABRELAY_TEST_SSH_", kSshFields);
    if (!v)
        return std::nullopt;
    return SshServer{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

bool RunningInCi()
{
    auto ci = Var("CI");
    // Only the exact value "true" counts; CI=1 or CI=yes does not turn skips into failures.
    return ci && *ci == "true";
}

std::string MissingPgMessage()
{
    return Missing("PostgreSQL", "TABRELAY_TEST_PG_", kPgFields);
}

std::string MissingSshMessage()
{
    return Missing("sshd", "TABRELAY_TEST_SSH_", kSshFields);
}

std::string MissingOraStandinMessage()
{
    return Missing("Oracle stand-in", "TABRELAY_TEST_ORA_", kPgFields);
}

std::string PgConnInfo(const PgServer& pg)
{
    // connect_timeout=10 keeps an unreachable server from hanging a test indefinitely.
    return "host=" + Quoted(pg.host) + " port=" + Quoted(pg.port) + " user=" + Quoted(pg.user) +
           " password=" + Quoted(pg.password) + " dbname=" + Quoted(pg.database) + " connect_timeout=10";
}

} // namespace testenv
