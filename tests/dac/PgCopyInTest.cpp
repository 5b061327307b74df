/*
 * Exercises COPY FROM STDIN into a PostgreSQL temporary table through one reused TQuery. SetUp
 * gives the writer the parameters id and name. Rows fills copies of those parameters, Put encodes
 * them as text lines with AppendCopyLine and sends them with PutCopyLines, and Send wraps that
 * between BeginCopyIn and EndCopyIn. Stored reads the table back through a separate query, so
 * another command runs on the same connection while a COPY may still be pending.
 */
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
        // Every row built later copies these parameters, so their order makes column 0 id and
        // column 1 name.
        Writer().Params().Assign({"id", "name"});
    }

    TQuery& Writer()
    {
        // Created lazily and kept, so BeginCopyIn, the lines and CopyInResult all go through the
        // same query object.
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
            // A null name becomes a typed string NULL, so the line carries the text form of NULL
            // rather than an empty string.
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
            Writer().AppendCopyLine(row, {0, 1}, TCopyFormat::Text, lines);
        // All lines go in one buffer together with their row count.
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
        // coalesce makes NULL visible as "<null>", so a NULL name can be told apart from an empty
        // one.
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
    // CopyInResult still reports the ended COPY's outcome even though Stored ran a query in
    // between. With three rows stored, RowsAffected is 3.
    EXPECT_NO_THROW(Writer().CopyInResult());
    EXPECT_EQ(Writer().RowsAffected(), 3);

    // Id 1 already exists, so the primary key rejects the whole batch: row 4 is not stored either.
    // The error comes only from CopyInResult.
    Send(Rows({{4, "four"}, {1, "duplicate key"}}));
    EXPECT_EQ(Stored(), "1=tab\there;2=<null>;3=back\\slash\nline;");
    EXPECT_THROW(Writer().CopyInResult(), EDatabaseError);
}

TEST_F(PgCopyIn, AnotherCommandEndsAnOpenCopyUnstored)
{
    Writer().BeginCopyIn("copy_t (id, name)");
    Put(Rows({{1, "one"}}));
    // A COPY still open when Stored runs is ended without storing its row. The table therefore
    // reads empty, and CopyInResult throws.
    EXPECT_EQ(Stored(), "");
    EXPECT_THROW(Writer().CopyInResult(), EDatabaseError);
    // The connection serves the next COPY as usual.
    Send(Rows({{2, "two"}}));
    Writer().CopyInResult();
    EXPECT_EQ(Stored(), "2=two;");
}

// A batch refused by COPY is stored again by statements from its lines:
// each line must give back exactly the values it was made of.
TEST_F(PgCopyIn, ALineReadsBackAsTheValuesItWasMadeOf)
{
    using TCell = std::optional<std::string>;
    // Each case pairs a text cell with a bytes cell. The cases cover tabs, newlines, carriage
    // returns, backslashes, a literal backslash-N text that must not read back as NULL, empty
    // values, backslash-escaped text, and NULLs of both kinds.
    const std::vector<std::pair<TCell, TCell>> cases = {
        {"tab\there back\\slash\nline\r\nend", std::string("\0\\\t\n\xff", 5)},
        {"\\N", std::nullopt},
        {"", ""},
        {"\\x41", "\\x41"},
        {std::nullopt, "plain"},
    };
    const std::vector<TFieldType> types = {TFieldType::ftString, TFieldType::ftBlob};
    for (const auto& [text, bytes] : cases) {
        TParams made = Writer().Params();
        text ? made[0].SetString(*text) : made[0].SetNull(types[0]);
        bytes ? made[1].SetBytes(*bytes) : made[1].SetNull(types[1]);
        std::string line;
        Writer().AppendCopyLine(made, {0, 1}, TCopyFormat::Text, line);
        TParams read = Writer().Params();
        // ReadCopyLine parses the line with the column types. Both columns are then compared on
        // nullness, value, and whether the type is a bytes type.
        Writer().ReadCopyLine(line, {0, 1}, types, TCopyFormat::Text, read);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(line);
            EXPECT_EQ(read[k].IsNull(), made[k].IsNull()) << k;
            EXPECT_EQ(read[k].Value(), made[k].Value()) << k;
            EXPECT_EQ(IsBytesType(read[k].DataType()), IsBytesType(made[k].DataType())) << k;
        }
    }
    // A line it did not make fails with its column, rather than store other bytes.
    TParams read = Writer().Params();
    try {
        // The second column is a blob, so its text must be a valid bytes encoding, which "not hex"
        // is not. The error counts columns from one, so index 1 is reported as column 2.
        Writer().ReadCopyLine("text\tnot hex\n", {0, 1}, types, TCopyFormat::Text, read);
        ADD_FAILURE() << "no error";
    } catch (const ETabrelayError& e) {
        EXPECT_NE(std::string(e.what()).find("column 2"), std::string::npos) << e.what();
    }
}
