#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Test servers come from the environment that `testing/servers env` prints
// (scripts/test sets it). Without them a test skips, except under CI=true,
// where a missing server must not pass unnoticed.

namespace testenv {

struct PgServer {
    std::string host, port, user, password, database;
};

struct SshServer {
    std::string host, port, user, password;
};

// Empty when any TABRELAY_TEST_PG_* variable is unset or empty.
std::optional<PgServer> PgServerFromEnv();
// Empty when any TABRELAY_TEST_SSH_* variable is unset or empty.
std::optional<SshServer> SshServerFromEnv();
// The Oracle stand-in (testing/standin), a PostgreSQL database reached with
// libpq. Empty when any TABRELAY_TEST_ORA_* variable is unset or empty.
std::optional<PgServer> OraStandinFromEnv();

bool RunningInCi();
// Name the missing variables and how to set them.
std::string MissingPgMessage();
std::string MissingSshMessage();
std::string MissingOraStandinMessage();

// libpq connection string; values are quoted so any password works.
std::string PgConnInfo(const PgServer& pg);

} // namespace testenv

// Declares `const testenv::PgServer var`, or skips (fails under CI) the
// test. Use in a test body or SetUp: GTEST_SKIP only works there.
#define TABRELAY_REQUIRE_PG(var)                                                                                       \
    const auto var##_fromEnv_ = ::testenv::PgServerFromEnv();                                                          \
    if (!var##_fromEnv_) {                                                                                             \
        if (::testenv::RunningInCi()) {                                                                                \
            FAIL() << ::testenv::MissingPgMessage();                                                                   \
        } else {                                                                                                       \
            GTEST_SKIP() << ::testenv::MissingPgMessage();                                                             \
        }                                                                                                              \
    }                                                                                                                  \
    const ::testenv::PgServer& var = *var##_fromEnv_ // NOLINT(bugprone-macro-parentheses): var is the name declared

#define TABRELAY_REQUIRE_ORA_STANDIN(var)                                                                              \
    const auto var##_fromEnv_ = ::testenv::OraStandinFromEnv();                                                        \
    if (!var##_fromEnv_) {                                                                                             \
        if (::testenv::RunningInCi()) {                                                                                \
            FAIL() << ::testenv::MissingOraStandinMessage();                                                           \
        } else {                                                                                                       \
            GTEST_SKIP() << ::testenv::MissingOraStandinMessage();                                                     \
        }                                                                                                              \
    }                                                                                                                  \
    const ::testenv::PgServer& var = *var##_fromEnv_ // NOLINT(bugprone-macro-parentheses): var is the name declared

#define TABRELAY_REQUIRE_SSH(var)                                                                                      \
    const auto var##_fromEnv_ = ::testenv::SshServerFromEnv();                                                         \
    if (!var##_fromEnv_) {                                                                                             \
        if (::testenv::RunningInCi()) {                                                                                \
            FAIL() << ::testenv::MissingSshMessage();                                                                  \
        } else {                                                                                                       \
            GTEST_SKIP() << ::testenv::MissingSshMessage();                                                            \
        }                                                                                                              \
    }                                                                                                                  \
    const ::testenv::SshServer& var = *var##_fromEnv_ // NOLINT(bugprone-macro-parentheses): var is the name declared
