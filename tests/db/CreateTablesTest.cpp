#include "dac/UConnection.h"
#include "dac/UDatabaseError.h"
#include "dac/UQuery.h"
#include "dac/UUniProviders.h"
#include "db/UCreateDestTableCommand.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "db/UTableInfoMapper.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UDBTableStruct.h"
#include "engine/USqlCreator.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "support/StringLists.h"
#include "support/TempDir.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

bool Marked(const TStringList& flags, const std::string& name)
{
    // A flag missing from the list, or one that does not parse as a boolean, counts as unmarked.
    return StrToBoolDef(flags.Values(name), false);
}

// A mapped type as the information schema names it once created.
std::string CatalogueName(std::string type)
{
    // Examples: "VARCHAR(100)" gives "character varying(100)", "numeric(12)" gives
    // "numeric(12,0)", and a bare "numeric" gives "numeric(,)". The timestamp checks compare the
    // whole type, so "timestamp(6)" falls through unchanged.
    type = LowerCase(type);
    const std::size_t open = type.find('(');
    const std::string base = type.substr(0, open);
    const std::string args = open == std::string::npos ? "" : type.substr(open);
    if (type == "timestamp")
        return "timestamp without time zone";
    if (type == "timestamptz")
        return "timestamp with time zone";
    if (base == "varchar")
        return "character varying" + args;
    if (base == "char")
        return "character" + args;
    if (base == "decimal" || base == "numeric") {
        if (args.empty())
            return "numeric(,)";
        return "numeric" + (args.find(',') == std::string::npos ? args.substr(0, args.size() - 1) + ",0)" : args);
    }
    return type;
}

// Index column lists with their kind, whatever the index names.
std::multiset<std::string> IndexShapes(const TTableInfo& info)
{
    std::multiset<std::string> shapes;
    // Each entry is "<kind> <columns>", such as "UNIQUE CITY,NAME"; a multiset keeps two indexes
    // of the same shape, and the names are left out because the created names differ from the
    // source ones.
    for (int i = 0; i < info.IndexColumns.Count(); ++i)
        shapes.insert(info.IndexTypes.Values(info.IndexColumns.Names(i)) + " " + info.IndexColumns.ValueFromIndex(i));
    return shapes;
}

// The Oracle stand-in as the source, the test PostgreSQL as the target with
// a fresh schema for the created tables.
class CreateTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_ORA_STANDIN(ora);
        TABRELAY_REQUIRE_PG(pg);
        Pg = pg;
        RegisterUniProviders();
        Source = NewTestConnection(ora, "Oracle", ora.database);
        Source->Connect();
        // Both sessions run in UTC so that time stamps with an offset render as the same text on
        // both sides when rows are compared.
        Source->ExecSQL("set time zone 'UTC'");
        SourceDict = TDBObjectFactory::NewDictionary(*Source);
        Scratch.Create(pg);
        Dest = ConnectPostgres(pg);
        Dest->ExecSQL("set time zone 'UTC'");
        DestDict = TDBObjectFactory::NewDictionary(*Dest);
        Executor = std::make_unique<TUniSqlExecutor>(Dest.get());
    }

    TTableInfoMapper::TTableInfoReader SourceReader()
    {
        // The reader captures this, so it is valid only while the fixture lives.
        return [this](const std::string& schema, const std::string& table) {
            return SourceDict->GetTableInfo(schema, table);
        };
    }

    // The sample table mapped and created with its indexes; the mapping.
    std::unique_ptr<TTableInfo> CreateLike(const std::string& table)
    {
        auto mapped = TTableInfoMapper(SourceReader()).Map("Oracle", "TR_SAMPLE", table, "Postgres", Target, table);
        auto creator = TDBObjectFactory::NewTableCreator("Postgres");
        creator->SetSqlExecutor(Executor.get());
        creator->SetTableInfo(mapped.get());
        // EXPECT rather than ASSERT, so the mapping is still returned for the caller's checks; the
        // generated SQL appears in the failure message.
        EXPECT_TRUE(creator->CreateTable()) << creator->GetSql();
        return mapped;
    }

    // Read back, every value is the source's: nothing rounded or cut.
    void ExpectSameRows(const std::string& table, int rows)
    {
        // Both sides are ordered by the first column so that the rows pair up.
        const std::string source = "select * from \"TR_SAMPLE\".\"" + table + "\" order by 1";
        TQuery a(*Source), b(*Dest);
        a.SetSQL(source);
        b.SetSQL("select * from \"" + Target + "\".\"" + table + "\" order by 1");
        a.Open();
        b.Open();
        int compared = 0;
        // The loop stops at the shorter result, and the final check compares the rows paired
        // against the expected count.
        for (; !a.Eof() && !b.Eof(); a.Next(), b.Next(), ++compared)
            for (int i = 0; i < a.FieldCount(); ++i) {
                const TField& x = a.Fields(i);
                const TField& y = b.Fields(i);
                // ASSERT returns from this helper only, ending the comparison of this table at the
                // first mismatch in nullness.
                ASSERT_EQ(x.IsNull(), y.IsNull()) << x.FieldName() << " row " << compared + 1;
                if (x.DataType() == TFieldType::ftFloat) {
                    // 1.5e300 comes back with every digit written out.
                    const double dx = x.AsFloat(), dy = y.AsFloat();
                    // Floats compare exactly, and two NaNs count as equal because dx != dx holds
                    // only for NaN.
                    EXPECT_TRUE(dx == dy || (dx != dx && dy != dy)) << x.FieldName() << ": " << dx << " " << dy;
                } else if (x.AsString() != y.AsString()) {
                    ADD_FAILURE() << x.FieldName() << " row " << compared + 1 << ": " << x.AsString().substr(0, 100)
                                  << " became " << y.AsString().substr(0, 100);
                }
            }
        EXPECT_EQ(compared, rows);
    }

    // A blank and capitals in the schema's name, which every statement must quote.
    TScratchSchema Scratch{TScratchSchema::TLetters::Lower, " Created"};
    // Target is read from Scratch during member initialisation, which works only because Scratch
    // is declared first.
    const std::string Target = Scratch.Name();
    testenv::PgServer Pg;
    TScopedEnv Backend{"TABRELAY_ORACLE_BACKEND", "standin"};
    std::unique_ptr<TConnection> Source, Dest;
    std::unique_ptr<TDBDictionary> SourceDict, DestDict;
    std::unique_ptr<TUniSqlExecutor> Executor;
};

} // namespace

TEST_F(CreateTables, EverySampleTableIsCreatedAsTheMappingPromised)
{
    const TStringList tables = SourceDict->GetTables("TR_SAMPLE");
    // The sample schema holds nine tables; any other count stops the test before the loop.
    ASSERT_EQ(tables.Count(), 9);
    for (const std::string& table : tables.Items()) {
        SCOPED_TRACE(table);
        const auto mapped = CreateLike(table);
        const auto created = DestDict->GetTableInfo(Target, table);
        ASSERT_EQ(created->ColumnNames, mapped->ColumnNames);

        // Only single-column UNIQUE indexes end up matching a column name below, because a list
        // such as "CITY,NAME" equals no column.
        std::set<std::string> uniqueAlone;
        for (int i = 0; i < mapped->IndexColumns.Count(); ++i)
            if (mapped->IndexTypes.Values(mapped->IndexColumns.Names(i)) == "UNIQUE")
                uniqueAlone.insert(mapped->IndexColumns.ValueFromIndex(i));
        TStringList expectedKeys;
        for (const std::string& column : mapped->ColumnNames.Items()) {
            EXPECT_EQ(created->ColumnTypes.Values(column), CatalogueName(mapped->ColumnTypes.Values(column))) << column;
            const bool key = Marked(mapped->PrimaryKeys, column);
            // A not-null is expected to survive only on a key column, or on a column with its own
            // unique index that the mapping marks not null; every other column must come out
            // nullable ("0").
            const bool notNull = key || (uniqueAlone.count(column) && Marked(mapped->NotNulls, column));
            EXPECT_EQ(created->NotNulls.Values(column), notNull ? "-1" : "0") << column;
            if (key)
                expectedKeys.SetValue(column, "-1");
        }
        EXPECT_EQ(created->PrimaryKeys, expectedKeys);

        // Every index but those the key serves and those on hidden columns.
        TTableInfo expectedIndexes;
        for (int i = 0; i < mapped->IndexColumns.Count(); ++i) {
            const std::string name = mapped->IndexColumns.Names(i);
            const std::string columns = mapped->IndexColumns.ValueFromIndex(i);
            bool keep = true;
            for (const std::string& column : mapped->IndexColumnNames(i))
                keep = keep && !Marked(mapped->PrimaryKeys, column) && mapped->ColumnNames.IndexOf(column) >= 0;
            if (keep) {
                expectedIndexes.IndexColumns.Add(name + "=" + columns);
                expectedIndexes.IndexTypes.Add(name + "=" + mapped->IndexTypes.Values(name));
            }
        }
        EXPECT_EQ(IndexShapes(*created), IndexShapes(expectedIndexes));
    }

    const auto customers = DestDict->GetTableInfo(Target, "CUSTOMERS");
    // Created index names are lowercased, with the table name appended.
    EXPECT_EQ(customers->IndexColumns,
              List({"customers_city_name_ix_customers=CITY,NAME", "customers_email_uk_customers=EMAIL"}));
    // PostgreSQL reports defaults with casts, so the expected texts carry them.
    EXPECT_EQ(customers->DefaultValues.Values("STATUS"), "'A'::bpchar");
    EXPECT_EQ(customers->DefaultValues.Values("CREATED"), "now()");
    EXPECT_EQ(DestDict->GetTableInfo(Target, "ORDERS")->DefaultValues.Values("STATUS"), "'NEW'::character varying");
}

TEST_F(CreateTables, CreatedTablesHoldEverySourceValue)
{
    // The extremes of the sample: 38-digit and 1E-130 numbers, negative
    // scales, NaN and infinities, years 1 to 9999, fractions, offsets,
    // intervals, every byte value, 1 MiB and 6 MB large objects, names with
    // blanks. Values travel as text, as the transfer sends them.
    for (const std::string table : {"NUMBERS", "DATES", "BINARIES", "DOCUMENTS", "CUSTOMERS", "Order Lines"}) {
        SCOPED_TRACE(table);
        CreateLike(table);
        const std::string source = "select * from \"TR_SAMPLE\".\"" + table + "\" order by 1";
        TQuery read(*Source);
        read.SetSQL(source);
        read.Open();

        std::string columns, values;
        for (int i = 0; i < read.FieldCount(); ++i) {
            columns += (i ? "," : "") + std::string("\"") + read.Fields(i).FieldName() + "\"";
            values += (i ? "," : "") + std::string(":p") + std::to_string(i);
        }
        TQuery insert(*Dest);
        insert.SetSQL("insert into \"" + Target + "\".\"" + table + "\" (" + columns + ") values (" + values + ")");
        int rows = 0;
        for (; !read.Eof(); read.Next(), ++rows) {
            for (int i = 0; i < read.FieldCount(); ++i) {
                const TField& f = read.Fields(i);
                TParam& p = insert.ParamByName("p" + std::to_string(i));
                if (f.IsNull())
                    p.SetNull(TFieldType::ftString);
                else if (IsBytesType(f.DataType()))
                    p.SetBytes(f.AsBytes());
                else
                    p.SetString(f.AsString());
            }
            // ASSERT stops the whole test at the first row the target refuses, naming that row.
            ASSERT_NO_THROW(insert.Execute()) << "row " << rows + 1;
        }
        EXPECT_GT(rows, 0);

        ExpectSameRows(table, rows);
    }
}

TEST_F(CreateTables, CommandCreatesTablesOfTheTargetFactory)
{
    TIsolatedHome home;
    TDBObjectFactory target("Postgres");
    TConnection& c = target.GetConnection();
    ConnectTo(c, Pg);
    TDBDictionary& dictionary = target.GetDictionary();
    // The factory hands back the same dictionary on each call.
    EXPECT_EQ(&dictionary, &target.GetDictionary());
    EXPECT_EQ(dictionary.ClassName(), "TPostgresDBDictionary");

    TCreateDestTableCommand command(target, SourceReader());
    EXPECT_EQ(command.CreateTableLike("Oracle", "TR_SAMPLE", "CUSTOMERS", "Postgres", Target, "CUSTOMERS"),
              "CUSTOMERS");
    // Indexes wait for the rows.
    EXPECT_TRUE(dictionary.GetTableInfo(Target, "CUSTOMERS")->IndexColumns.Empty());
    EXPECT_TRUE(command.CreateIndexes());
    EXPECT_EQ(dictionary.GetTableInfo(Target, "CUSTOMERS")->IndexColumns.Count(), 2);

    // A query's columns: names cleaned, a line without a type gets the default type.
    EXPECT_EQ(command.CreateTableFromFields(Target, "Query Result(1)",
                                            List({"Customer Name=varchar(100)", "Amount=numeric(12,2)", "bare"})),
              "query_result1");
    const auto created = dictionary.GetTableInfo(Target, "query_result1");
    EXPECT_EQ(created->ColumnTypes,
              List({"customer_name=character varying(100)", "amount=numeric(12,2)", "bare=character varying(255)"}));
    EXPECT_TRUE(created->PrimaryKeys.Empty());
    // With no index pending, CreateIndexes still reports success.
    EXPECT_TRUE(command.CreateIndexes()); // nothing pending

    // A failing statement reaches the caller with the database's message.
    EXPECT_THROW(command.CreateTableFromFields(Target, "bad", List({"x=no_such_type"})), EDatabaseError);
}

TEST_F(CreateTables, OddNamesAndLongNamesWork)
{
    // Seventy characters is past PostgreSQL's 63-byte identifier limit, so both long column names
    // would cut to the same 63 letters.
    const std::string longName(70, 'L');
    TTableInfo info;
    info.SchemaName = Target;
    info.TableName = "It's \"Odd\" Table";
    info.ColumnNames = List({"Line No", "a\"b", "Mixed Case", longName + "1", longName + "2"});
    info.ColumnTypes =
        List({"Line No=bigint", "a\"b=text", "Mixed Case=varchar(10)", longName + "1=bigint", longName + "2=bytea"});
    info.PrimaryKeys = List({"Line No=-1"});
    info.DefaultValues = List({"Mixed Case=O'Brien"});
    info.IndexColumns = List({"Odd Ix=a\"b,Mixed Case", "LONG_IX=" + longName + "2"});
    info.IndexTypes = List({"Odd Ix=UNIQUE", "LONG_IX=NON_UNIQUE"});
    auto creator = TDBObjectFactory::NewTableCreator("Postgres");
    creator->SetSqlExecutor(Executor.get());
    creator->SetTableInfo(&info);
    ASSERT_TRUE(creator->CreateTable()) << creator->GetSql();

    EXPECT_EQ(DestDict->GetTables(Target), List({info.TableName}));
    const auto created = DestDict->GetTableInfo(Target, info.TableName);
    const std::string cut(63, 'L');
    // The first long name is cut to 63 letters; the second, which would collide with it, becomes
    // 61 letters plus "_2", again 63.
    EXPECT_EQ(created->ColumnNames, List({"Line No", "a\"b", "Mixed Case", cut, cut.substr(0, 61) + "_2"}));
    EXPECT_EQ(created->ColumnTypes.Values(cut.substr(0, 61) + "_2"), "bytea");
    EXPECT_EQ(created->PrimaryKeys, List({"Line No=-1"}));
    // The apostrophe in the default is doubled inside the created literal.
    EXPECT_EQ(created->DefaultValues.Values("Mixed Case"), "'O''Brien'::character varying");
    EXPECT_EQ(created->IndexColumns,
              List({"long_ix_it's\"odd\"table=" + cut.substr(0, 61) + "_2", "oddix_it's\"odd\"table=a\"b,Mixed Case"}));
    EXPECT_EQ(created->IndexTypes.Values("oddix_it's\"odd\"table"), "UNIQUE");
}

TEST_F(CreateTables, TheStatementBuilderCarriesEverySourceValue)
{
    // The row path: each value as the reader renders it, normalised by the
    // statement builder of the target's structure, bound as text.
    TIsolatedHome home;
    TDBObjectFactory target("Postgres");
    TConnection& c = target.GetConnection();
    ConnectTo(c, Pg);
    c.ExecSQL("set time zone 'UTC'");
    for (const std::string table : {"NUMBERS", "DATES", "BINARIES", "DOCUMENTS", "CUSTOMERS", "Order Lines"}) {
        SCOPED_TRACE(table);
        CreateLike(table);
        TDBTableStruct structure;
        structure.SetFactory(&target);
        structure.SchemaName = Target;
        structure.TableName = table;
        structure.ImportMode = "Append";
        structure.FillStruct();
        TSqlCreator creator;
        creator.SetTableStruct(&structure);
        creator.Prepare();
        TQuery insert(c);
        insert.SetSQL(creator.GetSql());

        TQuery read(*Source);
        read.SetSQL("select * from \"TR_SAMPLE\".\"" + table + "\" order by 1");
        read.Open();
        int rows = 0;
        for (; !read.Eof(); read.Next(), ++rows) {
            for (int i = 0; i < creator.ColumnCount(); ++i) {
                // Source fields are looked up by the target structure's field names, so the
                // builder's column order need not match the source's.
                const TField& f = read.FieldByName(structure.FieldNames[i]);
                TParam& p = insert.ParamByName(creator.ParamName(i));
                if (f.IsNull()) {
                    // A NULL is bound with the builder's type for the column rather than as a
                    // string.
                    p.SetNull(creator.FieldType(i));
                } else if (IsBytesType(f.DataType())) {
                    p.SetBytes(f.AsBytes());
                } else {
                    std::string v = FieldToText(f);
                    // Dates and numbers are normalised by the builder before binding, as the
                    // transfer does, and everything else is bound as the reader renders it.
                    if (creator.IsDateField(structure.FieldNames[i]))
                        v = creator.ParseDateValue(i, v);
                    if (creator.IsNumberField(structure.FieldNames[i]))
                        v = creator.ParseNumber(i, v, "DB");
                    p.SetString(v);
                }
            }
            ASSERT_NO_THROW(insert.Execute()) << "row " << rows + 1;
        }
        ExpectSameRows(table, rows);
    }
}

// A server with standard_conforming_strings off reads a backslash in a plain
// literal as an escape, so "\'" would end a default's literal early and the
// rest of the text would run as statements of its own.
TEST(CreateTableDefaults, ArriveAsTypedAlsoWhereBackslashesEscape)
{
    TABRELAY_REQUIRE_PG(pg);
    RegisterUniProviders();
    const std::string schema = "tr_typed_defaults";
    auto c = ConnectPostgres(pg);
    // The schema is dropped first so that a run that stopped before the final drop does not break
    // the next run.
    c->ExecSQL("drop schema if exists " + schema + " cascade");
    c->ExecSQL("create schema " + schema);
    c->ExecSQL("create table " + schema + ".neighbour (id integer)");
    // With this setting a backslash inside a plain literal escapes the next character, which is
    // the condition the defaults must survive.
    c->ExecSQL("set standard_conforming_strings = off");

    const std::string injected = R"(a\'); drop table tr_typed_defaults.neighbour; --)";
    TTableInfo info;
    info.SchemaName = schema;
    info.TableName = "typed";
    info.ColumnNames = List({"id", "quote", "injected", "path", "n", "created"});
    info.ColumnTypes =
        List({"id=integer", "quote=text", "injected=text", "path=text", "n=integer", "created=timestamp"});
    info.DefaultValues =
        List({"quote=O'Brien", "injected=" + injected, R"(path=C:\temp\)", "n=7", "created=CURRENT_TIMESTAMP"});
    TUniSqlExecutor executor(c.get());
    auto creator = TDBObjectFactory::NewTableCreator("Postgres");
    creator->SetSqlExecutor(&executor);
    creator->SetTableInfo(&info);
    EXPECT_TRUE(creator->CreateTable()) << creator->GetSql();

    // Inserting only id makes every other column take its default.
    c->ExecSQL("insert into " + schema + ".typed (id) values (1)");
    EXPECT_EQ(
        QueryRows(*c, "select quote, injected, path, n, (created is not null)::int from " + schema + ".typed", "NULL"),
        std::vector<std::string>({"O'Brien|" + injected + R"(|C:\temp\|7|1)"}));
    // The neighbour table still exists and is empty, which shows the injected default stayed
    // inside its literal.
    EXPECT_EQ(QueryRows(*c, "select count(*) from " + schema + ".neighbour", "NULL"), std::vector<std::string>{"0"});
    c->ExecSQL("drop schema " + schema + " cascade");
}
