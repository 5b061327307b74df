// Sessions of each kind between the Oracle stand-in and the test
// PostgreSQL: built in code, saved, reloaded with refresh, and the first
// unit prepared against both servers.
#include "dac/UConnection.h"
#include "dac/UUniProvider.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "model/UConvertSession.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UItemMapOptions.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/TempDir.h"
#include "support/TestEnv.h"
#include "support/TransferSides.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture for the session tests. Both servers are joined through ConnectSides, and the fixture
// supplies a scratch PostgreSQL schema holding the tables the kinds write into, plus a home folder
// for the saved session files.
class SessionsDb : public ::testing::Test, protected TTransferSides {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        ConnectSides(ora, pg);

        // A fresh schema; the single-table kinds write into a table made here.
        Scratch.Create(pg);
        // Admin is a connection of its own, used here only to create tables. It is kept as a
        // member, so it stays open for the whole test.
        Admin = ConnectPostgres(pg);
        // The schema name is quoted, so it is used exactly as Scratch.Name() gives it.
        Admin->ExecSQL("create table \"" + Target + "\".dest_customers (customer_id numeric, name text)");
        // Not the table CUSTOMERS: a set session must still create that one.
        Admin->ExecSQL("create table \"" + Target + "\".customers (id int)");
    }
    // Scratch must stay declared before Target, because members are built in declaration order and
    // Target's initialiser calls Scratch.Name(); swapping the two would read an unbuilt object.
    TScratchSchema Scratch;
    const std::string Target = Scratch.Name();
    // Members are built before SetUp runs, so TABRELAY_ORACLE_BACKEND already reads standin when
    // ConnectSides is called, and it stays set while the fixture lives.
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    TIsolatedHome Home;
    std::unique_ptr<TConnection> Admin;
};

// Counts rows by stepping HasNext/Next from Open to Close, so a reader with no rows gives 0; the
// reader is left closed afterwards.
int CountRows(TDataReader& r)
{
    r.Open();
    int rows = 0;
    for (; r.HasNext(); r.Next())
        ++rows;
    r.Close();
    return rows;
}

// Points a single-table destination at <target>.dest_customers in Append mode; if the session's
// destination options are not table options, the reference cast throws std::bad_cast.
void IntoCustomers(TConvertSession& s, const std::string& target)
{
    auto& dest = dynamic_cast<TTableDestOptions&>(s.DestSet().DestOptions());
    dest.SetSchema(target);
    dest.SetTable("dest_customers");
    dest.SetImportMode("Append");
}

// Picks schema TR_SAMPLE and the two tables CUSTOMERS and ORDERS on a set session's chooser, which
// is why the set kinds expect two units.
void ChooseTables(TConvertSession& s)
{
    auto& chooser = dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s.SourceSet()).Chooser());
    chooser.SchemaOptions().SourceSchema = "TR_SAMPLE";
    for (const char* t : {"CUSTOMERS", "ORDERS"})
        chooser.ItemsOptions().SelectedItems.Add(t);
}

// One session kind under test: the name it is built from, the extension its file is saved with,
// how to fill it, and what the reloaded session must show.
struct Kind {
    std::string ConvertType;
    std::string Extension;
    // Fills the session, writing into the schema given.
    std::function<void(TConvertSession&, const std::string&)> Fill;
    int Units;
    // The first unit: source rows and the target table the writer gets.
    int SourceRows;
    std::string DestTable;
};

const std::vector<Kind> Kinds = {
    {"TableToTable", ".uld",
     [](TConvertSession& s, const std::string& target) {
         auto& src = dynamic_cast<TTableSourceOptions&>(s.SourceSet().SourceOptions());
         src.SetSchemaName("TR_SAMPLE");
         src.SetTableName("CUSTOMERS");
         IntoCustomers(s, target);
     },
     1, 5, "dest_customers"},
    {"QueryToTable", ".ulq",
     [](TConvertSession& s, const std::string& target) {
         dynamic_cast<TQuerySourceOptions&>(s.SourceSet().SourceOptions())
             .SetSql("select \"CUSTOMER_ID\", \"NAME\" from \"TR_SAMPLE\".\"ORDERS\" o join "
                     "\"TR_SAMPLE\".\"CUSTOMERS\" c using (\"CUSTOMER_ID\")");
         IntoCustomers(s, target);
     },
     1, 5, "dest_customers"},
    {"TableSetToTable", ".uls",
     [](TConvertSession& s, const std::string& target) {
         ChooseTables(s);
         IntoCustomers(s, target);
     },
     2, 5, "dest_customers"},
    {"TableSetToTableSet", ".ula",
     [](TConvertSession& s, const std::string& target) {
         ChooseTables(s);
         auto& container =
             dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(s.DestSet()).Container());
         container.SetDestSchema(target);
         container.SetImportMode("Append");
         dynamic_cast<TNToNItemMapOptions&>(s.ItemMap()).Items = {{true, "CUSTOMERS", "To Be Created"},
                                                                  {true, "ORDERS", "To Be Created"}};
     },
     2, 5, "CUSTOMERS"},
};

} // namespace

// For each kind, the test builds a session, saves it, reloads it with refresh, then selects the
// first unit and prepares its source and destination.
TEST_F(SessionsDb, EachKindReloadsWithRefreshAndPreparesItsFirstUnit)
{
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.ConvertType);
        // FromConvertType turns the kind's name into type options, and NewSession builds an
        // unfilled session of that kind.
        auto built = Sessions->NewSession(*TConvertTypeOptions::FromConvertType(k.ConvertType));
        k.Fill(*built, Target);
        const std::string file = Home.Dir().File("s" + k.Extension);
        built->SaveToFile(file);

        auto loaded = Sessions->LoadConvertSession(file, true);
        EXPECT_EQ(loaded->ConvertTypeOptions().ConvertType, k.ConvertType);
        // On failure ASSERT returns from the whole test, so the later kinds are skipped;
        // SelectItem(0) needs at least one unit.
        ASSERT_EQ(loaded->ItemCount(), k.Units);

        // The unit is selected first so that the source and destination options asked for next
        // belong to it.
        loaded->ItemMap().SelectItem(0);
        TSourceOptions& source = loaded->SourceSet().SourceOptions();
        source.PrepareConvert();
        EXPECT_EQ(CountRows(source.DataReader()), k.SourceRows);

        TDestOptions& dest = loaded->DestSet().DestOptions();
        dest.PrepareConvert();
        auto& table = dynamic_cast<TTableDestOptions&>(dest);
        EXPECT_EQ(table.Schema(), Target);
        EXPECT_EQ(table.Table(), k.DestTable);
        // IndexOf gives a negative index when the name is absent, so >= 0 means the target
        // dictionary lists the destination table.
        EXPECT_GE(TargetFactory->GetDictionary().GetTables(Target).IndexOf(k.DestTable), 0);
        // ASSERT keeps the two CurrentWriter() dereferences below from running on a null pointer.
        ASSERT_NE(dest.CurrentWriter(), nullptr);
        const TStringList written = dest.CurrentWriter()->FieldNames();
        EXPECT_FALSE(written.Empty());
        // The writer must get the destination's chosen field names when any are set, and otherwise
        // all of the table's field names.
        EXPECT_EQ(written, dest.FieldCount() > 0 ? dest.FieldNames() : table.AllFieldNames());
    }
}
