// The OCI back end against the test client library: the calls it makes, in
// order and with their arguments, and what it makes of the scripted answers.
#include "UOciScript.h"
#include "UOciTestHome.h"
#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "dac/oracle/UOciLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Oci;

namespace {

TOciScript& Script()
{
    return TOciScript::Instance();
}

// Position of the first call at or after `from` that starts with `prefix`.
std::size_t Find(const std::vector<std::string>& calls, const std::string& prefix, std::size_t from = 0)
{
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].compare(0, prefix.size(), prefix) == 0)
            return i;
    return std::string::npos;
}

// "" when every prefix appears in this order, else what is missing.
std::string InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes)
{
    std::size_t at = 0;
    for (const std::string& p : prefixes) {
        at = Find(calls, p, at);
        if (at == std::string::npos)
            return "no \"" + p + "\" in order";
        ++at;
    }
    return "";
}

class OciClient : public ::testing::Test {
protected:
    OciClient()
    {
        RegisterUniProviders();
        Script().Reset();
        FBaseline = Script().Outstanding();
    }

    std::unique_ptr<TConnection> Connect(const std::string& user = "scott", const std::string& mode = "")
    {
        auto c = std::make_unique<TConnection>("Oracle");
        c->Server = "db1:1521:ORCL";
        c->Username = user;
        c->Password = "tiger";
        c->SpecificOptions.SetValue("Direct", "True");
        if (!mode.empty())
            c->SpecificOptions.SetValue("ConnectMode", mode);
        c->Connect();
        return c;
    }

    // A query opened to stream its rows, `fetchRows` a round trip.
    static std::unique_ptr<TQuery> OpenStreamed(TConnection& c, const std::string& sql, int fetchRows)
    {
        auto q = std::make_unique<TQuery>(c);
        q->SpecificOptions.SetValue("FetchAll", "False");
        q->FetchRows = fetchRows;
        q->SetSQL(sql);
        q->Open();
        return q;
    }

    // Every row of a query, cells joined by "|", NULL as "NULL".
    static std::vector<std::string> Rows(TConnection& c, const std::string& sql, int fetchRows = 25)
    {
        const std::unique_ptr<TQuery> streamed = OpenStreamed(c, sql, fetchRows);
        TQuery& q = *streamed;
        std::vector<std::string> rows;
        for (; !q.Eof(); q.Next()) {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("NULL") : q.Fields(i).AsString());
            rows.push_back(row);
        }
        return rows;
    }

    int Leaked() const { return Script().Outstanding() - FBaseline; }

private:
    TOciTestHome FHome;
    int FBaseline = 0;
};

} // namespace

TEST_F(OciClient, LogsOnInUtf8WithTheModeAskedAndFreesEverything)
{
    struct TCase {
        std::string User, Mode, SessionBegin;
    };
    const TCase cases[] = {
        {"scott", "", "OCISessionBegin cred=1 mode=0"},
        {"sys", "cmSysDBA", "OCISessionBegin cred=1 mode=2"},
        {"oper", "cmSysOper", "OCISessionBegin cred=1 mode=4"},
        {"", "", "OCISessionBegin cred=2 mode=0"}, // external credentials: no user name is set
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.SessionBegin);
        Script().Reset();
        Connect(t.User, t.Mode)->Disconnect();
        const auto& calls = Script().Calls();
        EXPECT_EQ(calls.front(), "OCIEnvNlsCreate mode=1 charset=873 ncharset=873");
        EXPECT_EQ(InOrder(calls, {"OCIServerAttach dblink=(DESCRIPTION=", t.SessionBegin,
                                  "OCIStmtPrepare2 sql=ALTER SESSION SET NLS_NUMERIC_CHARACTERS", "OCIStmtRelease",
                                  "OCISessionEnd", "OCIServerDetach", "OCIHandleFree type=1"}),
                  "");
        EXPECT_EQ(Find(calls, "OCIAttrSet htype=9 attr=22") != std::string::npos, !t.User.empty());
        EXPECT_EQ(calls.back(), "OCIHandleFree type=1"); // the environment goes last
        EXPECT_EQ(Leaked(), 0);
    }
    // Found by the normal search, under its versioned name.
    EXPECT_TRUE(TOciLibrary::Instance().Path().ends_with("/lib/libclntsh.so.19.1")) << TOciLibrary::Instance().Path();
}

// The window's Stop: a break on the session, through the error handle kept for
// it; nothing once the connection is closed.
TEST_F(OciClient, CancelBreaksTheSessionOnlyWhileConnected)
{
    Script().Reset();
    auto c = Connect();
    c->Cancel();
    EXPECT_EQ(Script().CallCount("OCIBreak"), 1U);
    c->Disconnect();
    c->Cancel();
    EXPECT_EQ(Script().CallCount("OCIBreak"), 1U);
    EXPECT_EQ(Leaked(), 0);
}

TEST_F(OciClient, DecodesEveryTypeExactlyThroughItsDefine)
{
    struct TCase {
        TOciScriptColumn Column;
        TOciScriptCell Cell;
        std::string Expected;
        std::string Define; // the define's size and type
    };
    const double pi = 3.141592653589793;
    const TCase cases[] = {
        {{"N38", SQLT_NUM, 22, 38, 0},
         NumberCell("12345678901234567890123456789012345678"),
         "12345678901234567890123456789012345678",
         "size=22 dty=6"},
        {{"NNEG", SQLT_NUM, 22, 10, 2}, NumberCell("-123.45"), "-123.45", "size=22 dty=6"},
        {{"NSCALE", SQLT_NUM, 22, 5, -3}, NumberCell("12345000"), "12345000", "size=22 dty=6"},
        {{"NSMALL", SQLT_NUM, 22, 0, -127}, NumberCell("0.001"), "0.001", "size=22 dty=6"},
        {{"NNEGBIG", SQLT_NUM, 22, 0, -127},
         NumberCell("-98765432109876543210.5"),
         "-98765432109876543210.5",
         "size=22 dty=6"},
        {{"BD", SQLT_IBDOUBLE, 8},
         std::string(reinterpret_cast<const char*>(&pi), sizeof pi),
         "3.141592653589793",
         "size=8 dty=22"},
        {{"D", SQLT_DAT, 7}, std::string("\x64\x38\x03\x0F\x0D\x01\x01", 7), "0044-03-15 12:00:00 BC", "size=7 dty=12"},
        {{"TS", SQLT_TIMESTAMP, 11, 0, 9},
         DateTimeCell({2024, 2, 29, 23, 59, 58, 123456789, 0}),
         "2024-02-29 23:59:58.123456789",
         "size=8 dty=187"},
        {{"TSTZ", SQLT_TIMESTAMP_TZ, 13, 0, 6},
         DateTimeCell({1999, 12, 31, 8, 0, 0, 500000000, -330}),
         "1999-12-31 08:00:00.5-05:30",
         "size=8 dty=188"},
        {{"R", SQLT_BIN, 4}, std::string("\x00\xff\x10", 3), std::string("\x00\xff\x10", 3), "size=4 dty=23"},
        {{"V", SQLT_CHR, 40, 0, 0, SQLCS_IMPLICIT, 10}, "Grüße €", "Grüße €", "size=40 dty=1"},
        // Not in normal form: the last digit, 100, carries.
        {{"NCARRY", SQLT_NUM, 22}, std::string("\xC1\x02\x65", 3), "2", "size=22 dty=6"},
        // In the session's time zone, through a descriptor of its own type.
        {{"TSLTZ", SQLT_TIMESTAMP_LTZ, 11, 0, 6},
         DateTimeCell({2024, 6, 1, 12, 0, 0, 0, 120}),
         "2024-06-01 12:00:00+02:00",
         "size=8 dty=232"},
        // The universal rowid of an index-organised table is longer than any heap rowid.
        {{"RID", SQLT_RDD, 10},
         "*BAMAAJMCwRH+" + std::string(300, 'Q'),
         "*BAMAAJMCwRH+" + std::string(300, 'Q'),
         "size=4000 dty=1"},
    };
    TOciScriptResult result{"SELECT"};
    std::vector<TOciScriptCell> row, nulls;
    for (const TCase& t : cases) {
        result.Columns.push_back(t.Column);
        row.push_back(t.Cell);
        nulls.emplace_back();
    }
    result.Rows = {row, nulls};
    Script().AddResult(result);
    auto c = Connect();
    TQuery q(*c);
    q.SetSQL("SELECT * FROM T");
    q.Open();
    const auto defines = Script().Calls("OCIDefineByPos2");
    ASSERT_EQ(defines.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Column.Name);
        EXPECT_EQ(q.Fields(static_cast<int>(i)).AsString(), cases[i].Expected);
        EXPECT_NE(defines[i].find(cases[i].Define), std::string::npos) << defines[i];
    }
    q.Next();
    for (int i = 0; i < q.FieldCount(); ++i)
        EXPECT_TRUE(q.Fields(i).IsNull()) << q.Fields(i).AsString();
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(OciClient, ClobArrivesWholeAcrossPiecesThatSplitCharacters)
{
    // 1 MB pieces; "€" is three bytes, so piece borders fall inside characters.
    std::string text = "a";
    while (text.size() < (5u << 20) / 2)
        text += "€ü";
    Script().AddResult(TOciScriptResult("SELECT", {{"C", SQLT_CLOB, 4000}}, {{text}, {std::string()}}));
    auto c = Connect();
    EXPECT_EQ(Rows(*c, "SELECT c FROM t"), (std::vector<std::string>{text, ""}));
    const auto reads = Script().Calls("OCILobRead2");
    ASSERT_EQ(reads.size(), 4u); // three pieces of the long value; the empty one answers at once
    EXPECT_NE(reads[0].find("offset=1 bufl=1048576 piece=1"), std::string::npos) << reads[0];
    EXPECT_NE(reads[1].find("piece=2"), std::string::npos) << reads[1];
}

TEST_F(OciClient, ErrorsReachTheCallerWithTheirOracleText)
{
    struct TCase {
        std::string Call;
        int Skip;
        int Code;
        std::string Text, Expected;
    };
    const TCase cases[] = {
        {"OCISessionBegin", 0, 1017, "invalid username/password; logon denied",
         "ORA-01017: invalid username/password; logon denied"},
        {"OCIServerAttach", 0, 12154, "TNS:could not resolve the connect identifier specified",
         "ORA-12154: TNS:could not resolve"},
        {"OCIStmtExecute", 1, 942, "table or view does not exist", "ORA-00942: table or view does not exist"},
        // The connection is lost after the first block.
        {"OCIStmtFetch2", 1, 3113, "end-of-file on communication channel",
         "ORA-03113: end-of-file on communication channel"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Call);
        Script().Reset();
        Script().AddResult(TOciScriptResult("SELECT", {{"N", SQLT_NUM, 22}},
                                            {{NumberCell("1")}, {NumberCell("2")}, {NumberCell("3")}}));
        Script().FailCall(t.Call, t.Skip, t.Code, t.Text);
        std::string message;
        try {
            auto c = Connect();
            Rows(*c, "SELECT n FROM t", 2);
        } catch (const EDatabaseError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(t.Expected), std::string::npos) << message;
        EXPECT_EQ(Leaked(), 0);
    }
}

TEST_F(OciClient, ClosingMidResultCancelsAndFreesStatementAndDescriptorsBeforeTheSession)
{
    std::vector<std::vector<TOciScriptCell>> rows;
    rows.reserve(10);
    for (int i = 0; i < 10; ++i)
        rows.push_back(
            {NumberCell(std::to_string(i)), "lob " + std::to_string(i), DateTimeCell({2000, 1, 1, 0, 0, 0, 0, 60})});
    Script().AddResult(
        TOciScriptResult("SELECT", {{"N", SQLT_NUM, 22}, {"C", SQLT_CLOB, 4000}, {"T", SQLT_TIMESTAMP_TZ, 13}}, rows));
    auto c = Connect();
    {
        TQuery q(*c);
        q.SpecificOptions.SetValue("FetchAll", "False");
        q.FetchRows = 4;
        q.SetSQL("SELECT * FROM t");
        q.Open();
        q.Next();
        EXPECT_EQ(q.Fields(1).AsString(), "lob 1");
        EXPECT_EQ(Script().Calls("OCIStmtFetch2").front(), "OCIStmtFetch2 nrows=4 orientation=2 mode=0");
    }
    EXPECT_GT(Leaked(), 0); // the session's handles
    c->Disconnect();
    const auto& calls = Script().Calls();
    EXPECT_EQ(InOrder(calls, {"OCIStmtExecute iters=0", "OCIDescriptorFree type=50", "OCIDescriptorFree type=69",
                              "OCIStmtRelease", "OCISessionEnd", "OCIServerDetach", "OCIHandleFree type=2",
                              "OCIHandleFree type=1"}),
              "");
    EXPECT_EQ(Leaked(), 0);
}

TEST_F(OciClient, TemporaryLobsAreFreedOnceReadOrWhenTheirRowsAreLeftUnread)
{
    struct TCase {
        bool Temporary;
        int RowsRead;
        std::size_t Frees; // blocks of 4 rows
    };
    const TCase cases[] = {{true, 10, 10}, {true, 2, 4}, {true, 5, 8}, {false, 10, 0}};
    for (const TCase& t : cases) {
        SCOPED_TRACE(std::to_string(t.Temporary) + " " + std::to_string(t.RowsRead));
        Script().Reset();
        std::vector<std::vector<TOciScriptCell>> rows;
        rows.reserve(10);
        for (int i = 0; i < 10; ++i)
            rows.push_back({"lob " + std::to_string(i)});
        Script().AddResult(TOciScriptResult("SELECT", {{"C", SQLT_CLOB, 4000}}, rows, t.Temporary));
        auto c = Connect();
        {
            TQuery q(*c);
            q.SpecificOptions.SetValue("FetchAll", "False");
            q.FetchRows = 4;
            q.SetSQL("SELECT TO_CLOB(x) FROM t");
            q.Open();
            for (int i = 1; i < t.RowsRead; ++i)
                q.Next();
            EXPECT_EQ(q.Fields(0).AsString(), "lob " + std::to_string(t.RowsRead - 1));
        }
        EXPECT_EQ(Script().Calls("OCILobFreeTemporary").size(), t.Frees);
        c->Disconnect();
        EXPECT_EQ(Leaked(), 0);
    }
}

TEST_F(OciClient, LobsAreReadAndWrittenInTheEnvironmentsCharacterSet)
{
    struct TCase {
        TOciScriptColumn Column;
        std::string Read;
    };
    const TCase cases[] = {
        {{"C", SQLT_CLOB, 4000}, "csid=873 csfrm=1"},
        {{"NC", SQLT_CLOB, 4000, 0, 0, SQLCS_NCHAR}, "csid=873 csfrm=2"},
        {{"B", SQLT_BLOB, 4000}, "csid=0 csfrm=1"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Column.Name);
        Script().Reset();
        Script().AddResult(TOciScriptResult("SELECT", {t.Column}, {{"x"}}));
        auto c = Connect();
        Rows(*c, "SELECT v FROM t");
        const auto reads = Script().Calls("OCILobRead2");
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_TRUE(reads[0].ends_with(t.Read)) << reads[0];
    }
    struct TBindCase {
        bool Bytes;
        std::string Write;
    };
    const TBindCase binds[] = {{false, "csid=873 csfrm=1"}, {true, "csid=0 csfrm=1"}};
    for (const TBindCase& b : binds) {
        Script().Reset();
        auto c = Connect();
        TQuery q(*c);
        q.SetSQL("INSERT INTO t VALUES (:v)");
        const std::string large(40000, 'x'); // beyond a plain bind: a temporary LOB
        if (b.Bytes)
            q.ParamByName("v").SetBytes(large);
        else
            q.ParamByName("v").SetString(large, TFieldType::ftMemo);
        q.Execute();
        const auto writes = Script().Calls("OCILobWrite2");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_TRUE(writes[0].ends_with(b.Write)) << writes[0];
    }
}

TEST_F(OciClient, EachRoundTripIsSizedByMemoryUnlessFetchRowsSaysOtherwise)
{
    struct TCase {
        std::string Name;
        std::vector<TOciScriptColumn> Columns;
        int FetchRows;
        ub4 Rows;
    };
    const TOciScriptColumn number{"N", SQLT_NUM, 22}, text4000{"V", SQLT_CHR, 16000, 0, 0, SQLCS_IMPLICIT, 4000},
        clob{"C", SQLT_CLOB, 4000};
    const TCase cases[] = {
        {"narrow rows: the most rows a trip", {number}, 0, 10000},
        {"LOBs count by their locator", {number, clob}, 0, 10000},
        {"VARCHAR2(4000 CHAR): about 4 MB", {text4000}, 0, 4194304 / (16000 + 8)},
        {"very wide rows: the fewest rows a trip",
         {text4000, text4000, text4000, text4000, text4000, text4000},
         0,
         100},
        {"FetchRows wins", {number}, 50, 50},
        {"FetchRows within 16 MB", {text4000}, 5000, 16777216 / (16000 + 8)},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Script().Reset();
        Script().AddResult(TOciScriptResult("SELECT", t.Columns));
        auto c = Connect();
        Rows(*c, "SELECT * FROM t", t.FetchRows);
        const std::string rows = std::to_string(t.Rows);
        EXPECT_EQ(Script().Calls("OCIStmtFetch2").front(), "OCIStmtFetch2 nrows=" + rows + " orientation=2 mode=0");
        EXPECT_NE(Find(Script().Calls(), "OCIAttrSet htype=4 attr=11 value=" + rows), std::string::npos);
    }
}

TEST_F(OciClient, LongAndVeryWideValuesArriveWholeInBoundedPieces)
{
    std::string longText(40u << 20, '\0'), longRaw(3u << 20, '\0');
    for (std::size_t i = 0; i < longText.size(); ++i)
        longText[i] = static_cast<char>('a' + i % 26);
    for (std::size_t i = 0; i < longRaw.size(); ++i)
        longRaw[i] = static_cast<char>(i * 7);
    std::string wide;
    while (wide.size() < 131000)
        wide += "€";
    Script().AddResult(TOciScriptResult("SELECT L", {{"L", SQLT_LNG}, {"LR", SQLT_LBI}},
                                        {{longText, longRaw}, {std::nullopt, "x"}, {"short", std::nullopt}}));
    auto c = Connect();
    {
        TQuery q(*c);
        q.SpecificOptions.SetValue("FetchAll", "False");
        q.SetSQL("SELECT L, LR FROM t");
        q.Open();
        EXPECT_TRUE(q.Fields(0).AsStringView() == longText);
        EXPECT_TRUE(q.Fields(1).AsStringView() == longRaw);
        q.Next();
        EXPECT_TRUE(q.Fields(0).IsNull());
        EXPECT_EQ(q.Fields(1).AsString(), "x");
        q.Next();
        EXPECT_EQ(q.Fields(0).AsString(), "short");
        EXPECT_TRUE(q.Fields(1).IsNull());
    }
    const auto defines = Script().Calls("OCIDefineByPos2");
    ASSERT_EQ(defines.size(), 2u);
    EXPECT_EQ(defines[0], "OCIDefineByPos2 pos=1 size=2147483647 dty=8 mode=2");
    EXPECT_EQ(defines[1], "OCIDefineByPos2 pos=2 size=2147483647 dty=24 mode=2");
    // LONG rows one a trip: only one row's values are ever in memory.
    EXPECT_EQ(Script().Calls("OCIStmtFetch2").front(), "OCIStmtFetch2 nrows=1 orientation=2 mode=0");
    EXPECT_LE(Script().LargestPiece(), 64u << 10);

    Script().Reset();
    Script().AddResult(TOciScriptResult(
        "SELECT W",
        {{"W", SQLT_CHR, 32767, 0, 0, SQLCS_NCHAR, 32767}, {"N", SQLT_CHR, 32764, 0, 0, SQLCS_IMPLICIT, 8191}},
        {{wide, "n"}, {std::nullopt, std::nullopt}}));
    EXPECT_EQ(Rows(*c, "SELECT W, N FROM t", 0), (std::vector<std::string>{wide + "|n", "NULL|NULL"}));
    const auto wideDefines = Script().Calls("OCIDefineByPos2");
    ASSERT_EQ(wideDefines.size(), 2u);
    EXPECT_EQ(wideDefines[0], "OCIDefineByPos2 pos=1 size=131068 dty=1 mode=2");
    EXPECT_EQ(wideDefines[1], "OCIDefineByPos2 pos=2 size=32764 dty=1 mode=0");
    EXPECT_NE(Find(Script().Calls(), "OCIAttrSet htype=6 attr=32 value=2"), std::string::npos); // national
    EXPECT_EQ(Script().Calls("OCIStmtFetch2").front(), "OCIStmtFetch2 nrows=100 orientation=2 mode=0");
}

TEST_F(OciClient, NationalTextIsBoundInTheNationalFormShortOrAsALob)
{
    struct TCase {
        std::string Bind; // the bind's size and type
        std::size_t Length;
        TFieldType Type;
        bool National;
    };
    const TCase cases[] = {
        {"size=10 dty=1", 10, TFieldType::ftWideString, true},
        {"size=8 dty=112", 40000, TFieldType::ftWideMemo, true},
        {"size=8 dty=112", 40000, TFieldType::ftMemo, false},
        {"size=10 dty=1", 10, TFieldType::ftString, false},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Bind + (t.National ? " national" : ""));
        Script().Reset();
        auto c = Connect();
        TQuery q(*c);
        q.SetSQL("INSERT INTO t VALUES (:v)");
        q.ParamByName("v").SetString(std::string(t.Length, 'y'), t.Type);
        q.Execute();
        const auto& calls = Script().Calls();
        const std::size_t bind = Find(calls, "OCIBindByName name=:v " + t.Bind);
        ASSERT_NE(bind, std::string::npos);
        EXPECT_EQ(Find(calls, "OCIAttrSet htype=5 attr=32 value=2", bind) != std::string::npos, t.National);
        if (t.Length > 32767) {
            EXPECT_NE(Find(calls, "OCILobCreateTemporary csid=0 csfrm=" + std::string(t.National ? "2" : "1")),
                      std::string::npos);
        }
    }
}

// Units that run at once read as of one system change number, taken once in
// the run's read-only transaction and named by the reads of every other.
TEST_F(OciClient, ASharedSnapshotIsTheSystemChangeNumberThatReadsNameAsOf)
{
    Script().AddResult(TOciScriptResult("SELECT DBMS_FLASHBACK", {{"GET_SYSTEM_CHANGE_NUMBER", SQLT_NUM, 22}},
                                        {{NumberCell("81985529216486895")}}));
    const std::string take = "OCIStmtPrepare2 sql=SELECT DBMS_FLASHBACK.GET_SYSTEM_CHANGE_NUMBER FROM DUAL ";
    auto run = Connect();
    EXPECT_EQ(run->ExportSnapshot(), "") << "outside a read-only transaction";
    EXPECT_EQ(Find(Script().Calls(), take), std::string::npos);
    run->StartReadOnlyTransaction();
    const std::string scn = run->ExportSnapshot();
    EXPECT_EQ(scn, "81985529216486895");
    EXPECT_EQ(InOrder(Script().Calls(), {"OCIStmtPrepare2 sql=SET TRANSACTION READ ONLY", take}), "");
    EXPECT_EQ(run->SnapshotReadClause(), "") << "the run's own transaction sees its snapshot";

    auto unit = Connect();
    unit->StartReadOnlyTransaction(scn);
    EXPECT_EQ(unit->SnapshotReadClause(), " AS OF SCN 81985529216486895");
    unit->Commit();
    EXPECT_EQ(unit->SnapshotReadClause(), "") << "only the transaction that imported it reads at it";

    // A token reaches SQL as a number, never as text.
    for (const char* token : {"1 AS OF TIMESTAMP SYSDATE", "-5", "99999999999999999999999"}) {
        SCOPED_TRACE(token);
        EXPECT_THROW(unit->StartReadOnlyTransaction(token), EDatabaseError);
        EXPECT_FALSE(unit->InTransaction());
        EXPECT_EQ(unit->SnapshotReadClause(), "");
    }
}

TEST_F(OciClient, ARefusedSystemChangeNumberRaisesTheServersTextAndTheTransactionGoesOn)
{
    struct TCase {
        int Code;
        std::string Text;
    };
    const TCase cases[] = {
        {904, "\"DBMS_FLASHBACK\".\"GET_SYSTEM_CHANGE_NUMBER\": invalid identifier"},
        {1031, "insufficient privileges"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        Script().Reset();
        Script().AddResult(TOciScriptResult("SELECT DBMS_FLASHBACK", {{"SCN", SQLT_NUM, 22}}, {{NumberCell("7")}}));
        Script().RefuseStatements("DBMS_FLASHBACK", t.Code, t.Text);
        auto run = Connect();
        run->StartReadOnlyTransaction();
        try {
            run->ExportSnapshot();
            ADD_FAILURE() << "no refusal";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(t.Text), std::string::npos) << e.what();
        }
        EXPECT_TRUE(run->InTransaction());
        run->Disconnect();
        EXPECT_EQ(Leaked(), 0);
    }
}

namespace {

// Rows "0" .. "count - 1" of a number, a text and a time stamp column.
TOciScriptResult CountedRows(std::size_t count)
{
    std::vector<std::vector<TOciScriptCell>> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({NumberCell(std::to_string(i)), "row " + std::to_string(i),
                        DateTimeCell({2000, 1, 1, 0, 0, static_cast<ub1>(i % 60), 0, 0})});
    return TOciScriptResult(
        "SELECT", {{"N", SQLT_NUM, 22}, {"V", SQLT_CHR, 40, 0, 0, SQLCS_IMPLICIT, 10}, {"T", SQLT_TIMESTAMP, 11, 0, 9}},
        rows);
}

std::string CountedRow(std::size_t i)
{
    char second[3];
    std::snprintf(second, sizeof second, "%02zu", i % 60);
    return std::to_string(i) + "|row " + std::to_string(i) + "|2000-01-01 00:00:" + second;
}

// Waits up to five seconds for `count` fetch calls.
bool FetchesReach(std::size_t count)
{
    for (int i = 0; i < 500 && Script().CallCount("OCIStmtFetch2") < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Script().CallCount("OCIStmtFetch2") >= count;
}

} // namespace

// Blocks are fetched on a thread of their own while the caller reads the
// one before: at most two ahead, each into buffers of its own, the service
// context and error handle never in two calls at once.
TEST_F(OciClient, BlocksFetchedAheadArriveInOrderAndAtMostTwoAhead)
{
    Script().AddResult(CountedRows(10));
    Script().SetFetchDelay(std::chrono::milliseconds(2));
    auto c = Connect();
    const std::unique_ptr<TQuery> streamed = OpenStreamed(*c, "SELECT n, v, t FROM t", 3);
    TQuery& q = *streamed;
    // The caller holds the first block; two more wait, and no fourth is fetched.
    EXPECT_TRUE(FetchesReach(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Script().CallCount("OCIStmtFetch2"), 3u);
    std::vector<std::string> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back(q.Fields(0).AsString() + "|" + q.Fields(1).AsString() + "|" + q.Fields(2).AsString());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 10; ++i)
        expected.push_back(CountedRow(i));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Script().Calls("OCIStmtFetch2").size(), 4u);
    EXPECT_EQ(Script().Overlaps(), 0);
    q.Close();
    c->Disconnect();
    EXPECT_EQ(Leaked(), 0);
}

// A fetch that fails in the third block: the six rows before it arrive,
// then the server's message.
TEST_F(OciClient, ASessionLostMidResultIsToldAsLostAndConnectsAgain)
{
    struct TCase {
        int Code;
        bool Lost;
    } cases[] = {{3113, true}, {3114, true}, {3135, true}, {12537, true}, {12170, true}, {942, false}, {1, false}};
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        Script().Reset();
        Script().AddResult(TOciScriptResult("SELECT", {{"N", SQLT_NUM, 22}},
                                            {{NumberCell("1")}, {NumberCell("2")}, {NumberCell("3")}}));
        Script().FailCall("OCIStmtFetch2", 1, t.Code, "scripted failure");
        auto c = Connect();
        bool lost = false;
        try {
            Rows(*c, "SELECT n FROM t", 2);
            ADD_FAILURE() << "the fetch did not fail";
        } catch (const EDatabaseError& e) {
            lost = e.ConnectionLost();
        }
        EXPECT_EQ(lost, t.Lost);
        EXPECT_EQ(c->Lost(), t.Lost);
        // Once, and only when it was lost; then the session works again.
        EXPECT_EQ(c->ReconnectIfLost(), t.Lost);
        EXPECT_FALSE(c->Lost());
        EXPECT_EQ(Rows(*c, "SELECT n FROM t", 2), (std::vector<std::string>{"1", "2", "3"}));
        c->Disconnect();
        EXPECT_EQ(Leaked(), 0);
    }
}

TEST_F(OciClient, AFetchFailingAheadSurfacesAfterTheRowsBeforeIt)
{
    Script().AddResult(CountedRows(10));
    Script().FailCall("OCIStmtFetch2", 2, 3113, "end-of-file on communication channel");
    auto c = Connect();
    std::vector<std::string> rows;
    std::string message;
    try {
        const std::unique_ptr<TQuery> q = OpenStreamed(*c, "SELECT n, v, t FROM t", 3);
        for (; !q->Eof(); q->Next())
            rows.push_back(q->Fields(1).AsString());
    } catch (const EDatabaseError& e) {
        message = e.what();
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3", "row 4", "row 5"}));
    EXPECT_EQ(message, "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(Script().Overlaps(), 0);
    c->Disconnect();
    EXPECT_EQ(Leaked(), 0);
}

// The connection's other calls wait for the fetch in flight: another
// statement in the middle of a result, and a result closed early.
TEST_F(OciClient, OtherCallsPauseTheFetchingThreadAndCloseStopsIt)
{
    Script().AddResult(CountedRows(200));
    Script().SetFetchDelay(std::chrono::milliseconds(1));
    auto c = Connect();
    {
        const std::unique_ptr<TQuery> q = OpenStreamed(*c, "SELECT n, v, t FROM t", 10);
        std::vector<std::string> rows;
        for (int i = 0; !q->Eof(); q->Next(), ++i) {
            rows.push_back(q->Fields(1).AsString());
            if (i % 25 == 0)
                c->ExecSQL("UPDATE u SET x = 1");
        }
        EXPECT_EQ(rows.size(), 200u);
        EXPECT_EQ(rows.back(), "row 199");
    }
    {
        const std::unique_ptr<TQuery> q = OpenStreamed(*c, "SELECT n, v, t FROM t", 10);
        q->Next();
        EXPECT_TRUE(FetchesReach(Script().CallCount("OCIStmtFetch2") + 1));
    }
    // Closed: nothing fetches any more, and the connection is free at once.
    const std::size_t fetches = Script().CallCount("OCIStmtFetch2");
    c->ExecSQL("UPDATE u SET x = 2");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Script().CallCount("OCIStmtFetch2"), fetches);
    EXPECT_EQ(Script().Overlaps(), 0);
    c->Disconnect();
    EXPECT_EQ(Leaked(), 0);
}
