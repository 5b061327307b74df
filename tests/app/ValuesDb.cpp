// Hard values moved through every kind of session, cell by cell: what the
// target holds afterwards must read exactly as what the source holds, in
// target databases of two time zones with daylight-saving gaps.
#include "CmdLineRun.h"

#include <map>
#include <optional>

namespace {

// One value per cell as canonical text, so that the two databases' types
// compare: "%" stands for the column. NULL stays NULL.
const std::vector<std::string> Canonical = {
    "%::text",                                          // ID
    "%::timestamp::text",                               // TS: 0 to 6 fraction digits
    "%::timestamp::text",                               // DT: DATE with a time part
    "%::timestamptz::text",                             // TSTZ, read in UTC on both sides
    "trim_scale(%::numeric)::text",                     // NUM
    "trim_scale(%::numeric)::text",                     // NUMPS
    "%::float4::text",                                  // BF
    "%::float8::text",                                  // BD
    "case when % is null then null else concat(%) end", // CH, with its padding
    "%::text",                                          // VC
    "length(%::text) || ':' || md5(%::text)",           // CL
    "encode(%::bytea, 'hex')",                          // RW
    "length(%::bytea) || ':' || md5(%::bytea)",         // BL
    "%::text",                                          // LAY
};

// The columns pair by position with TargetColumns and with the entries of Canonical, because Cells
// builds its select list by ordinal; a column added here needs an entry at the same place in both.
const char* const SourceColumns = R"(
    "ID" integer primary key, "TS" timestamp(6), "DT" oracle.date, "TSTZ" timestamptz, "NUM" numeric,
    "NUMPS" numeric(12,2), "BF" real, "BD" double precision, "CH" char(5), "VC" oracle.varchar2(4000),
    "CL" text, "RW" sys.raw, "BL" bytea, "LAY" oracle.varchar2(40))";

// The target as a user makes it by hand: PostgreSQL's own types.
const char* const TargetColumns = R"(
    id integer primary key, ts timestamp(6), dt timestamp(0), tstz timestamptz, num numeric,
    numps numeric(12,2), bf real, bd double precision, ch char(5), vc varchar(4000), cl text, rw bytea,
    bl bytea, lay varchar(40))";

// The first ten rows, the sample, hold whole seconds and ISO dates in LAY;
// the later rows other layouts.
const char* const SourceRows = R"(
insert into %T (select g, timestamp '2024-01-01 10:00:00' + g * interval '1 day', timestamp '2024-02-01 08:00:00',
                       timestamptz '2024-01-01 10:00:00+00', g, g, g, g, 'c' || g, 'v' || g, 'text ' || g,
                       '\x0a'::bytea, '\x0b'::bytea, '2024-01-' || lpad(g::text, 2, '0')
                from generate_series(1, 10) g);
insert into %T values
 (11, '2024-03-05 10:11:12.000001', '1900-01-01 00:00:00', '2024-03-31 00:30:00+00', 12345678901234567890123456789012345678,
  9999999999.99, '3.4028235e+38', '1.7976931348623157e+308', 'ab', '', repeat('1 MB of text ', 80660), '\x00ff00',
  decode(repeat('00', 40000) || repeat('ff', 40000), 'hex'), '12/31/2024'),
 (12, '2024-03-05 10:11:12.1', '1899-12-31 00:00:00', '2024-10-27 00:30:00+00', 1E-130, -9999999999.99,
  '-3.4028235e+38', '-1.7976931348623157e+308', 'abcde', null, null, '\x0000000000ffffffffff', null, 'hello'),
 (13, '2024-03-05 10:11:12.12', '2024-03-31 02:30:00', '2024-03-10 07:30:00+00', 1E125, 0.01, '1.17549435e-38', '4.9e-324',
  ' a', 'null', 'null', '\xff', '\x', '2024-13-45'),
 (14, '2024-03-05 10:11:12.123', '2024-03-10 02:30:00', '2024-11-03 05:30:00+00', -1E125, -0.01, '-0', '-0',
  null, '(null)', '(null)', null, '\xffff', '1'),
 (15, '2024-03-05 10:11:12.1234', '2024-10-27 02:30:00', null, -0.0000000000000000000000000000000000001, 0,
  'NaN', 'NaN', '     ', E'tab\there', E'\\N', '\x00', '\x00', null),
 (16, '2024-03-05 10:11:12.12345', '2024-11-03 01:30:00', '2024-06-30 23:59:59.999999+00',
  0.12345678901234567890123456789012345678, null, 'Infinity', 'Infinity', 'x', E'cr\r\nlf', E'\\.', '\x5c', null, ''),
 (17, '2024-03-05 10:11:12.123456', '0001-01-01 00:00:00', '1970-01-01 00:00:00+00', 99999999999999999999999999999999999999,
  1, '-Infinity', '-Infinity', 'y', E'back\\slash \\N \\. \\\\', E'\x01\x02\x1f\x7f', null, null, 'null'),
 (18, '2024-03-31 02:30:00', '9999-12-31 23:59:59', '2038-01-19 03:14:08+00', -1, 2, '1e-30', '1e-300', 'z',
  U&'non-BMP \+01F600 and \00E9', U&'\+01F600', '\xdeadbeef', '\xdeadbeef', 'Mon Jan 01'),
 (19, '2024-03-10 02:30:00', '1582-10-04 12:00:00', null, 0, 3, 0.1, 0.1, 'w', E'ctl \x01\x1b end', '', null, null, '2024-01-01 10:00'),
 (20, '2024-10-27 02:30:00', '1582-10-15 00:00:00', null, 1.5, 4, 16777216, 9007199254740993, 'v', ' lead and trail ', ' ', null, null, '-'),
 (21, '2024-11-03 01:30:00', null, null, null, null, null, null, 'u', 'NULL', 'N/A', null, null, 'N/A'),
 (22, '0001-01-01 00:00:00', null, null, null, null, null, null, null, '-', '--', null, null, null),
 (23, '9999-12-31 23:59:59.999999', null, null, null, null, null, null, null, null, null, null, null, null),
 (24, '1582-10-10 12:00:00', null, null, null, null, null, null, null, null, null, null, null, null);
)";

} // namespace

// Before each test it fills two source tables with the same rows and creates an empty target
// table, and it reads both sides back through the same canonical expressions so that values of
// different column types compare as text.
class CmdLineValues : public CmdLineRun {
protected:
    void SetUp() override
    {
        CmdLineRun::SetUp();
        if (IsSkipped())
            return;
        // The source schema's name is upper case, so every reference to it below is double-quoted.
        SourceSchema.Create(Ora);
        for (const char* table : {"VALS", "VALS2"}) {
            const std::string t = "\"" + Source + "\".\"" + table + "\"";
            OraAdmin->ExecSQL("create table " + t + " (" + SourceColumns + ")");
            // %T in the row script becomes the quoted table name, so one script fills both tables
            // with identical rows.
            OraAdmin->ExecSQL(ReplaceAll(SourceRows, "%T", t));
        }
        // Only vals exists in the target at the start; VALS and VALS2 are left for the runs that
        // create their own tables.
        Admin->ExecSQL("create table \"" + Target + "\".vals (" + TargetColumns + ")");
        // Both sides are read in one zone, whatever the runs used.
        OraAdmin->ExecSQL("set timezone = 'UTC'");
        Admin->ExecSQL("set timezone = 'UTC'");
    }

    using TCells = std::map<std::string, std::vector<std::optional<std::string>>>;
    // Looks up the table's live columns in attnum order and wraps the i-th in Canonical[i], every
    // "%" replaced by the quoted name: "NUM" becomes trim_scale("NUM"::numeric)::text. The result
    // maps the ID text to the other cells in order, with NULL kept as an empty optional.
    static TCells Cells(TConnection& c, const std::string& schema, const std::string& table)
    {
        TQuery names(c);
        names.SetSQL("select attname from pg_attribute where attrelid = :t::regclass and attnum > 0 and "
                     "not attisdropped order by attnum");
        // The regclass cast takes the quoted name, so upper-case table names resolve as written.
        names.ParamByName("t").SetString("\"" + schema + "\".\"" + table + "\"");
        names.Open();
        std::string select;
        for (std::size_t i = 0; !names.Eof(); ++i, names.Next()) {
            // A table with more columns than Canonical has entries fails here, and at() then
            // throws instead of reading past the end.
            EXPECT_LT(i, Canonical.size());
            const std::string name = "\"" + names.Fields(0).AsString() + "\"";
            select += (i ? ", " : "") + ReplaceAll(Canonical.at(i), "%", name);
        }
        TQuery q(c);
        q.SetSQL("select " + select + " from \"" + schema + "\".\"" + table + "\" order by 1");
        q.Open();
        TCells cells;
        for (; !q.Eof(); q.Next()) {
            // Column 0 is the ID and serves as the key, so each row's vector starts at column 1.
            auto& row = cells[q.Fields(0).AsString()];
            for (int i = 1; i < q.FieldCount(); ++i)
                row.push_back(q.Fields(i).IsNull() ? std::nullopt : std::optional(q.Fields(i).AsString()));
        }
        return cells;
    }
    // Every cell of the target table as the source table holds it.
    void ExpectSameCells(const std::string& table, const std::string& source = "VALS")
    {
        // Source cells are read through OraAdmin and target cells through Admin, each with the
        // same canonical expressions.
        const TCells expected = Cells(*OraAdmin, Source, source);
        const TCells actual = Cells(*Admin, Target, table);
        // The row counts are checked first, so a missing or extra row stops the test before the
        // cell comparisons.
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [id, row] : expected) {
            auto it = actual.find(id);
            ASSERT_NE(it, actual.end()) << "ID " << id;
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Values are cut to 200 characters for comparing and printing; the two large
                // columns already arrive as a length and an md5 through Canonical.
                auto shown = [](const std::optional<std::string>& v) { return v ? LeftChars(*v, 200) : "NULL"; };
                EXPECT_EQ(shown(it->second.at(i)), shown(row[i])) << table << " ID " << id << " column " << i + 1;
            }
        }
    }

    std::string Session(const std::string& name, const std::string& keys)
    {
        // Every session moves data from the source scratch schema to the target one; each path
        // adds its own keys after these.
        return HandWritten(name, "SourceSchema=" + Source + "\nDestSchema=" + Target + "\nErrorsToAllow=0\n" + keys);
    }
    void RunClean(const TLines& args)
    {
        const TRunResult r = Run(args);
        // On a failed run the log's lines are printed to show what went wrong.
        EXPECT_EQ(r.Status, 0) << ::testing::PrintToString(LogLines(Log()));
    }
    void RunSqlFile(const std::string& file)
    {
        // psql reads the password from PGPASSWORD, so it never appears among the arguments.
        TScopedEnv password("PGPASSWORD", Pg.password.c_str());
        // -X skips the user's psqlrc and ON_ERROR_STOP=1 makes psql exit with a non-zero status at
        // the first failing statement, so a bad line in the generated file fails the status check.
        const TRunResult r = RunProgram("/usr/bin/psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", Pg.host, "-p",
                                                          Pg.port, "-U", Pg.user, "-d", Pg.database, "-f", file});
        EXPECT_EQ(r.Status, 0) << r.Stderr;
    }

    // Upper-case letters make the schema name need quoting on the source side.
    TScratchSchema SourceSchema{TScratchSchema::TLetters::Upper};
    // Declared after SourceSchema, so it is initialised from a schema that is already built;
    // swapping the two members would read SourceSchema before its construction.
    const std::string Source = SourceSchema.Name();
};

TEST_F(CmdLineValues, EveryPathStoresEveryValueAsTheSourceHoldsIt)
{
    // The paths that load into the existing table name it with DestTable; the created paths map
    // each selected table to "To Be Created" instead.
    const std::string intoVals = "DestTable=vals\nLoadType=Replace\n";
    const std::string created = "SelectedItems=VALS,VALS2\nLoadType=Replace\n"
                                "TableMaps=-1;VALS;To Be Created|-1;VALS2;To Be Created\n";
    const std::string sqlFile = Home.Dir().File("vals.sql");
    // A format chosen for typed columns, and one that would cut fractions.
    const std::string formats = "DestFields=id;integer;;|ts;timestamp;yyyy-mm-dd hh24:mi:ss;|"
                                "dt;timestamp;yyyy-mm-dd hh24:mi:ss;|tstz;timestamptz;yyyy-mm-dd hh24:mi:ss;|"
                                "num;numeric;;|numps;numeric;;|bf;real;;|bd;double precision;;|ch;bpchar;;|"
                                "vc;varchar;;|cl;text;;|rw;bytea;;|bl;bytea;;|lay;varchar;;\n";
    // Created paths are checked table by table under the source's names; SqlFile paths write a
    // file that psql then applies.
    struct Path {
        std::string Name;
        std::string File, Keys;
        TLines Extra = {};
        bool Created = false, SqlFile = false;
    } paths[] = {
        {"one table into an existing table", "vals.uld", "SourceTable=VALS\n" + intoVals},
        {"one table with formats in the column map", "formats.uld", "SourceTable=VALS\n" + intoVals + formats},
        {"a query", "vals.ulq", "Sql=select * from \"" + Source + "\".\"VALS\"\n" + intoVals},
        {"a set of tables into one", "vals.uls", "SelectedItems=VALS\n" + intoVals},
        {"a schema, tables created", "vals.ula", created, {}, true},
        {"a schema, tables created, four at once", "vals.ula", created, {"parallel=4"}, true},
        {"the SQL file run with psql",
         "file.uld",
         "SourceTable=VALS\nDestTable=vals\nSqlToSqlEncoding=UTF-8\nSaveToSqlFile=" + sqlFile + "\n",
         {},
         false,
         true},
    };
    // The two zones change their clocks on different days, so a source time that falls in one
    // zone's gap is an ordinary time in the other.
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        // libpq takes the session's zone from PGTZ: the target reads and
        // converts times in this zone.
        TScopedEnv tz("PGTZ", zone);
        for (const Path& p : paths) {
            SCOPED_TRACE(std::string(zone) + ": " + p.Name);
            // Each path starts from an empty vals and without the created tables, so a created
            // path makes them anew.
            Admin->ExecSQL("truncate \"" + Target + "\".vals");
            Admin->ExecSQL("drop table if exists \"" + Target + "\".\"VALS\", \"" + Target + "\".\"VALS2\"");
            TLines args = {"session=" + Session(p.File, p.Keys)};
            args.insert(args.end(), p.Extra.begin(), p.Extra.end());
            RunClean(args);
            // For this path the check follows only after psql has applied the written file.
            if (p.SqlFile)
                RunSqlFile(sqlFile);
            if (p.Created) {
                // VALS is compared with the default source table VALS, and VALS2 with VALS2.
                ExpectSameCells("VALS");
                ExpectSameCells("VALS2", "VALS2");
            } else {
                ExpectSameCells("vals");
            }
        }
    }
}
