// A test's own schema on the test PostgreSQL and on the Oracle stand-in:
// made afresh over a leftover of a crashed run, gone after the test.
#include "dac/UQuery.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"

#include <gtest/gtest.h>

namespace {

using TLetters = TScratchSchema::TLetters;

std::string Scalar(TConnection& c, const std::string& sql)
{
    const auto rows = QueryRows(c, sql, "-");
    return rows.empty() ? "" : rows.front();
}

TEST(ScratchSchema, ReplacesALeftoverAndGoesWithTheTest)
{
    TABRELAY_REQUIRE_PG(pg);
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    for (const auto& [server, letters] : {std::pair{pg, TLetters::Lower}, std::pair{ora, TLetters::Upper}}) {
        SCOPED_TRACE(server.database);
        auto c = ConnectPostgres(server);
        std::string name;
        {
            TScratchSchema crashed(letters);
            crashed.Create(server);
            c->ExecSQL("create table " + crashed.Quoted() + ".t (n int); insert into " + crashed.Quoted() +
                       ".t values (1)");
            // A run that crashed dropped nothing: the next one finds the schema.
            TScratchSchema next(letters);
            ASSERT_NO_THROW(next.Create(server));
            name = next.Name();
            EXPECT_EQ(Scalar(*c, "select count(*) from pg_tables where schemaname = '" + name + "'"), "0");
        }
        EXPECT_EQ(Scalar(*c, "select count(*) from pg_namespace where nspname = '" + name + "'"), "0");
    }
}

} // namespace
