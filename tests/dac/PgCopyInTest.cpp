#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "support/DbConnect.h"

#include <gtest/gtest.h>

namespace {

class PgCopyIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Conn = ConnectPostgres(pg);
        Conn->ExecSQL("create temporary table copy_t (id integer primary key, name text)");
        Writer().Params().Assign({"id", "name"});
    }

    TQuery& Writer()
    {
        if (!FWriter)
            FWriter = std::make_unique<TQuery>(*Conn);
        return *FWriter;
    }

    std::vector<TParams> Rows(std::initializer_list<std::pair<int, const char*>> rows)
    {
        std::vector<TParams> out;
        for (const auto& [id, name] : rows) {
            TParams p = Writer().Params();
            p[0].SetInteger(id);
            if (name)
                p[1].SetString(name);
            else
                p[1].SetNull(TFieldType::ftString);
            out.push_back(std::move(p));
        }
        return out;
    }

    void Put(const std::vector<TParams>& rows)
    {
        std::string lines;
        for (const TParams& row : rows)
            Writer().AppendCopyLine(row, {0, 1}, lines);
        Writer().PutCopyLines(lines, rows.size());
    }

    void Send(const std::vector<TParams>& rows)
    {
        Writer().BeginCopyIn("copy_t (id, name)");
        Put(rows);
        Writer().EndCopyIn();
    }

    std::string Stored()
    {
        TQuery q(*Conn);
        q.SetSQL("select id, coalesce(name, '<null>') from copy_t order by id");
        q.Open();
        std::string out;
        for (; !q.Eof(); q.Next())
            out += q.Fields(0).AsString() + "=" + q.Fields(1).AsString() + ";";
        return out;
    }

    std::unique_ptr<TConnection> Conn;
    std::unique_ptr<TQuery> FWriter;
};

} // namespace

TEST_F(PgCopyIn, TheOutcomeOfAnEndedCopyOutlivesAnotherCommand)
{
    Send(Rows({{1, "tab\there"}, {2, nullptr}, {3, "back\\slash\nline"}}));
    // The server may still be storing: the next command waits for it and
    // the outcome stays for its owner.
    EXPECT_EQ(Stored(), "1=tab\there;2=<null>;3=back\\slash\nline;");
    EXPECT_NO_THROW(Writer().CopyInResult());
    EXPECT_EQ(Writer().RowsAffected(), 3);

    Send(Rows({{4, "four"}, {1, "duplicate key"}}));
    EXPECT_EQ(Stored(), "1=tab\there;2=<null>;3=back\\slash\nline;");
    EXPECT_THROW(Writer().CopyInResult(), EDatabaseError);
}

TEST_F(PgCopyIn, AnotherCommandEndsAnOpenCopyUnstored)
{
    Writer().BeginCopyIn("copy_t (id, name)");
    Put(Rows({{1, "one"}}));
    EXPECT_EQ(Stored(), "");
    EXPECT_THROW(Writer().CopyInResult(), EDatabaseError);
    // The connection serves the next COPY as usual.
    Send(Rows({{2, "two"}}));
    Writer().CopyInResult();
    EXPECT_EQ(Stored(), "2=two;");
}
