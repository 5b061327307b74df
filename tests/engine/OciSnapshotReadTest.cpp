// A table read on an Oracle connection that carries the run's shared
// system change number, against the test client library: the select names
// it, and a server that refuses the flashback read still gives the rows.
#include "UOciScript.h"
#include "UOciTestHome.h"
#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UUniProviders.h"
#include "engine/UUniDBReader.h"
#include "log/ULog.h"
#include "log/ULogger.h"
#include "log/UMemoryLogAppender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Oci;

namespace {

TOciScript& Script()
{
    return TOciScript::Instance();
}

// The select text that Selects() picks out of the prepares; the reader appends the snapshot clause
// right after it, so a snapshot of 4242 turns it into Table + " AS OF SCN 4242".
const char* const Table = "select \"N\" from \"TR\".\"T\"";

class OciSnapshotRead : public ::testing::Test {
protected:
    OciSnapshotRead()
    {
        RegisterUniProviders();
        ScriptTable();
        FSource.Server = "db1:1521:ORCL";
        FSource.Username = "scott";
        FSource.Password = "tiger";
        FSource.SpecificOptions.SetValue("Direct", "True");
        FSource.Connect();
        // The warnings the reader writes to the "cmdline" logger land in FLog; the destructor
        // removes the appender again so the logger keeps no pointer to FLog once the fixture is
        // gone.
        TLog::GetLogger("cmdline").AddAppender(&FLog);
    }
    ~OciSnapshotRead() override { TLog::GetLogger("cmdline").RemoveAppender(&FLog); }

    // A table of three rows, and its count.
    static void ScriptTable()
    {
        Script().Reset();
        // The count answers 3 so that it agrees with the three rows of the second result.
        Script().AddResult(TOciScriptResult("select count(*)", {{"COUNT(*)", SQLT_NUM, 22}}, {{NumberCell("3")}}));
        Script().AddResult(TOciScriptResult("select", {{"N", SQLT_NUM, 22}},
                                            {{NumberCell("1")}, {NumberCell("2")}, {NumberCell("3")}}));
    }

    // The table's rows, read as a unit reads them.
    std::vector<std::string> Read(const std::string& sourceKind = "Table")
    {
        TUniDBReader reader;
        reader.SetConnection(FSource);
        reader.SourceKind = sourceKind;
        reader.Statement = Table;
        reader.Open();
        std::vector<std::string> rows;
        // N is the only column, so Value(0) is the whole row.
        for (; reader.HasNext(); reader.Next())
            rows.push_back(reader.Value(0));
        reader.Close();
        return rows;
    }

    // The statements the table's rows were selected with.
    static std::vector<std::string> Selects()
    {
        std::vector<std::string> selects;
        // Only prepares that start with Table are kept, so the count's "select count(*) from
        // (...)" wrapper is left out; each kept call is cut between the "sql=" prefix and "
        // language=", leaving just the statement text.
        for (const std::string& call : Script().Calls("OCIStmtPrepare2"))
            if (call.starts_with(std::string("OCIStmtPrepare2 sql=") + Table))
                selects.push_back(call.substr(std::string("OCIStmtPrepare2 sql=").size(),
                                              call.find(" language=") - std::string("OCIStmtPrepare2 sql=").size()));
        return selects;
    }

    TConnection FSource{"Oracle"};
    TMemoryLogAppender FLog{TLogLevel::Warn, 0};

private:
    TOciTestHome FHome;
};

} // namespace

TEST_F(OciSnapshotRead, ATableIsReadAsOfTheImportedSystemChangeNumber)
{
    // The transaction carries this number as the snapshot that every read on FSource is to use.
    FSource.StartReadOnlyTransaction("81985529216486895");
    const std::vector<std::string> rows = {"1", "2", "3"};
    EXPECT_EQ(Read(), rows);
    EXPECT_EQ(Selects(), (std::vector<std::string>{std::string(Table) + " AS OF SCN 81985529216486895"}));
    // The count that sizes the progress sees the same rows.
    bool countedAsOf = false;
    // The count is built around the changed select, as "count(*) from (Table AS OF SCN ...)", so
    // the total it gives belongs to the same snapshot as the rows.
    for (const std::string& call : Script().Calls("OCIStmtPrepare2"))
        countedAsOf |=
            call.find("count(*) from (" + std::string(Table) + " AS OF SCN 81985529216486895)") != std::string::npos;
    EXPECT_TRUE(countedAsOf);

    // A query is the user's own text: it is never changed.
    ScriptTable();
    EXPECT_EQ(Read("Query"), rows);
    EXPECT_EQ(Selects(), (std::vector<std::string>{Table}));
    // Neither read logged a warning, so appending the clause is not a refusal.
    EXPECT_TRUE(FLog.Lines().empty());
}

TEST_F(OciSnapshotRead, ARefusedFlashbackReadIsLoggedOnceAndTheRowsComeAsTheyAre)
{
    struct TCase {
        int Code;
        std::string Text;
    };
    // Each of these server errors counts as a refusal of the flashback read: the reader logs it
    // and reads the table without the clause.
    const TCase cases[] = {
        {1031, "insufficient privileges"},
        {8180, "no snapshot found based on specified time"},
        {1466, "unable to read data - table definition has changed"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        ScriptTable();
        FLog.Clear();
        // From here on, any statement that contains " AS OF SCN " fails with this code and text.
        Script().RefuseStatements(" AS OF SCN ", t.Code, t.Text);
        FSource.StartReadOnlyTransaction("4242");
        const std::vector<std::string> rows = {"1", "2", "3"};
        EXPECT_EQ(Read(), rows);
        // Given up for the transaction: the next table is read without asking again.
        EXPECT_EQ(Read(), rows);
        // There are three selects: the snapshot attempt that was refused, its plain retry, and the
        // second read, which is plain from the start because the snapshot was already given up.
        EXPECT_EQ(Selects(), (std::vector<std::string>{std::string(Table) + " AS OF SCN 4242", Table, Table}));
        const std::vector<std::string> lines = FLog.Lines();
        ASSERT_EQ(lines.size(), 1u);
        char code[16];
        // %05d pads the code to five digits, so 1031 becomes "ORA-01031: ".
        std::snprintf(code, sizeof code, "ORA-%05d: ", t.Code);
        EXPECT_TRUE(lines[0].ends_with(
            "[warn]\tThe source database refused to read as of the snapshot the units share (" + std::string(code) +
            t.Text + "): each unit reads the source as it is when the unit starts"))
            << lines[0];
        // The rollback ends the transaction, so the next case starts a new one and tries the
        // snapshot again.
        FSource.Rollback();
    }
}

TEST_F(OciSnapshotRead, AFailureOfTheReadItselfFailsAsItWouldWithoutTheSnapshot)
{
    // 942 is not one of the refusal codes, so the error reaches the caller unchanged.
    Script().RefuseStatements(" AS OF SCN ", 942, "table or view does not exist");
    FSource.StartReadOnlyTransaction("4242");
    try {
        Read();
        FAIL() << "the read did not fail";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), "ORA-00942: table or view does not exist");
    }
    // The clause is still in place: an ordinary failure does not give up the snapshot.
    EXPECT_EQ(FSource.SnapshotReadClause(), " AS OF SCN 4242");
    for (const std::string& line : FLog.Lines())
        EXPECT_EQ(line.find("refused to read as of the snapshot"), std::string::npos) << line;
}
