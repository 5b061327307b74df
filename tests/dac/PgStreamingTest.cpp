/*
 * Streams PostgreSQL results row by row instead of fetching them all. Streaming builds a
 * unidirectional TQuery with FetchAll off and 50 rows per fetch. Scalar runs a one-value query on
 * the same connection, including while a stream is open. The tests check counts, errors and early
 * closes, both when rows come straight from the statement and when, inside a read-only
 * transaction, they come through a cursor read in blocks.
 */
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "support/DbConnect.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class PgStreaming : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Conn = ConnectPostgres(pg);
    }

    std::unique_ptr<TQuery> Streaming(const std::string& sql)
    {
        auto q = std::make_unique<TQuery>(*Conn);
        // FetchAll off makes rows arrive while being read. UniDirectional and FetchRows make that
        // one forward pass in batches of 50.
        q->SpecificOptions.SetValue("FetchAll", "False");
        q->UniDirectional = true;
        q->FetchRows = 50;
        q->SetSQL(sql);
        return q;
    }

    std::int64_t Scalar(const std::string& sql)
    {
        TQuery q(*Conn);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsLargeInt();
    }

    std::unique_ptr<TConnection> Conn;
};

} // namespace

TEST_F(PgStreaming, RowsStreamAndOtherStatementsCanRunMeanwhile)
{
    auto q = Streaming("select g, repeat('x', g % 7) as pad from generate_series(1, :n) g");
    q->ParamByName("n").SetInteger(200000);
    // QueryRecCount asks for the total on Open, so RecordCount is known before the first row is
    // read.
    q->QueryRecCount = true;
    q->Open();
    EXPECT_EQ(q->RecordCount(), 200000); // known before the rows are read
    std::int64_t rows = 0, sum = 0;
    while (!q->Eof()) {
        ++rows;
        sum += q->Fields(0).AsLargeInt();
        EXPECT_EQ(q->RecNo(), rows);
        if (rows == 1000) {
            // At row 1000 a second statement must run while 199000 rows are still unread.
            EXPECT_EQ(Scalar("select 6 * 7"), 42); // the connection is shared
        }
        q->Next();
    }
    EXPECT_EQ(rows, 200000);
    // The sum of 1 to 200000 is 200000 * 200001 / 2, which holds only if every row arrived exactly
    // once.
    EXPECT_EQ(sum, 200000LL * 200001 / 2);
    EXPECT_EQ(q->RecNo(), 200000);
}

TEST_F(PgStreaming, WithoutCountingTheCountIsTheRowsReadSoFar)
{
    auto q = Streaming("select g from generate_series(1, 10) g");
    q->Open();
    q->Next();
    q->Next();
    // Without QueryRecCount the count is the rows read so far: Open reads row 1, and two Next
    // calls reach row 3.
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(PgStreaming, AFailingCountIsReportedByRecordCountOnly)
{
    auto q = Streaming("show server_version");
    q->QueryRecCount = true;
    // Counting fails for this statement. Open still succeeds and returns a row, and only
    // RecordCount throws.
    q->Open(); // a statement that cannot be counted still runs
    EXPECT_FALSE(q->Eof());
    EXPECT_THROW(q->RecordCount(), EDatabaseError);
}

TEST_F(PgStreaming, ClosingEarlyStopsTheServerAndFreesTheConnection)
{
    auto q = Streaming("select g from generate_series(1, 50000000) g");
    q->Open();
    q->Next();
    auto start = std::chrono::steady_clock::now();
    // Closing after one row of fifty million must return within 5 seconds, so the server is
    // stopped rather than read to the end. The connection then answers select 1.
    q->Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Scalar("select 1"), 1);

    // Inside a transaction the rest is read instead, so the transaction survives.
    Conn->StartTransaction();
    auto inTx = Streaming("select g from generate_series(1, 1000) g");
    inTx->Open();
    inTx->Close();
    // After the close the transaction is still open, and a statement in it succeeds before Commit.
    EXPECT_TRUE(Conn->InTransaction());
    EXPECT_EQ(Scalar("select 2"), 2);
    Conn->Commit();
}

TEST_F(PgStreaming, AnErrorInTheMiddleOfTheRowsIsRaisedByNext)
{
    // 1 / (5000 - g) fails at g = 5000, so the error comes mid-stream: at least one row is read
    // first, and fewer than 5000 are read in all.
    auto q = Streaming("select 1 / (5000 - g) from generate_series(1, 10000) g");
    q->Open();
    std::int64_t rows = 0;
    try {
        while (!q->Eof()) {
            ++rows;
            q->Next();
        }
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("division by zero"), std::string::npos);
    }
    EXPECT_GE(rows, 1);
    EXPECT_LT(rows, 5000);
    // After the error the connection serves the next statement.
    EXPECT_EQ(Scalar("select 3"), 3);
}

// In a read-only transaction rows come through a cursor in blocks (of
// MinCursorFetchRows here, more than the query's 50): every row arrives
// once, in order, across the edges of the blocks, and other statements can
// run between the rows.
TEST_F(PgStreaming, InAReadOnlyTransactionEveryRowArrivesAcrossTheBlocks)
{
    // MinCursorFetchRows is the cursor block size, larger than the query's FetchRows of 50.
    constexpr int block = MinCursorFetchRows;
    // Narrow rows: the blocks after the first grow to the largest size.
    for (const int count : {0, 1, block - 1, block, block + 1, 2 * block, 2 * block + 37, 12345}) {
        SCOPED_TRACE(count);
        Conn->StartReadOnlyTransaction();
        auto q = Streaming("select g, repeat('y', g % 5) as pad from generate_series(1, :n) g");
        q->ParamByName("n").SetInteger(count);
        q->QueryRecCount = true;
        q->Open();
        EXPECT_EQ(q->RecordCount(), count);
        int rows = 0;
        while (!q->Eof()) {
            ++rows;
            ASSERT_EQ(q->Fields(0).AsLargeInt(), rows);
            ASSERT_EQ(q->Fields(1).AsString(), std::string(static_cast<std::size_t>(rows % 5), 'y'));
            // Statements run just before and just after the first block edge, while the cursor is
            // open.
            if (rows == block - 1 || rows == block + 1) {
                EXPECT_EQ(Scalar("select 6 * 7"), 42);
            }
            q->Next();
        }
        EXPECT_EQ(rows, count);
        // pg_cursors lists the session's open cursors, so 0 means reading to the end closed the
        // cursor.
        EXPECT_EQ(Scalar("select count(*) from pg_cursors"), 0); // closed at the end
        Conn->Commit();
    }
}

// What a cursor cannot run, or what fails, behaves in a read-only
// transaction as it does outside one; the transaction stays usable.
TEST_F(PgStreaming, InAReadOnlyTransactionStatementsAndErrorsBehaveAsOutside)
{
    // Returns the last value read with its row number, or the error text. Results inside and
    // outside a read-only transaction can then be compared as strings.
    const auto run = [this](const std::string& sql, bool readOnly) {
        if (readOnly) {
            Conn->StartReadOnlyTransaction();
        }
        std::string outcome;
        try {
            auto q = Streaming(sql);
            q->Open();
            for (int rows = 0; !q->Eof(); ++rows, q->Next())
                outcome = q->Fields(0).AsString() + " after " + std::to_string(rows);
        } catch (const EDatabaseError& e) {
            outcome = std::string("error: ") + e.what();
        }
        // Whether or not the statement failed, the read-only transaction must still be open and
        // accept another statement.
        if (readOnly) {
            EXPECT_TRUE(Conn->InTransaction()) << sql;
            EXPECT_EQ(Scalar("select 4"), 4) << sql;
            Conn->Commit();
        }
        return outcome;
    };
    // Four cases: a SHOW statement, a division by zero at g = 120, an unknown column, and a VALUES
    // list. Each must give the same outcome with and without the transaction.
    for (const char* sql : {"show server_version", "select 1 / (120 - g) from generate_series(1, 200) g",
                            "select nosuchcolumn from generate_series(1, 3) g", "values (7), (8)"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(run(sql, true), run(sql, false));
    }
}

TEST_F(PgStreaming, InAReadOnlyTransactionClosingEarlyClosesTheCursor)
{
    Conn->StartReadOnlyTransaction();
    auto q = Streaming("select g from generate_series(1, 50000000) g");
    q->Open();
    q->Next();
    q->Close();
    // The closed query's cursor is gone while the transaction is still open.
    EXPECT_EQ(Scalar("select count(*) from pg_cursors"), 0);
    EXPECT_TRUE(Conn->InTransaction());
    Conn->Commit();
}
