#include "dac/UMetaData.h"
#include "dac/UQuery.h"
#include "support/DbConnect.h"
#include "support/ScratchSchema.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// Every row of a metadata answer as "A|B|..." of the named columns.
std::vector<std::string> Rows(TConnection& c, const std::string& kind, const TStringList& restrictions,
                              const std::vector<std::string>& columns)
{
    TMetaData meta(c);
    auto q = meta.GetMetaData(kind, restrictions);
    std::vector<std::string> rows;
    for (; !q->Eof(); q->Next()) {
        std::string row;
        for (const auto& col : columns)
            row += (row.empty() ? "" : "|") + q->FieldByName(col).AsString();
        rows.push_back(row);
    }
    return rows;
}

TStringList Restrict(const std::string& schema, const std::string& table, const std::string& type = "")
{
    TStringList r;
    r.SetValue("TABLE_SCHEMA", schema);
    r.SetValue("TABLE_NAME", table);
    r.SetValue("TABLE_TYPE", type);
    return r;
}

class PgMetaData : public ::testing::Test {
protected:
    void SetUp() override
    {
        TABRELAY_REQUIRE_PG(pg);
        Scratch.Create(pg);
        Conn = ConnectPostgres(pg);
        Conn->ExecSQL("create table " + Scratch.Quoted() +
                      ".\"Order Lines\" (\"Line No\" int not null, "
                      "zeta varchar(30) default 'z', alpha numeric(12,2), primary key (zeta, \"Line No\"))");
        Conn->ExecSQL("create unique index ix_alpha on " + Scratch.Quoted() + ".\"Order Lines\" (alpha)");
        Conn->ExecSQL("create index ix_two on " + Scratch.Quoted() + ".\"Order Lines\" (alpha, zeta)");
        Conn->ExecSQL("create view " + Scratch.Quoted() + ".v_lines as select * from " + Scratch.Quoted() +
                      ".\"Order Lines\"");
    }

    // A blank in the schema's name: the restrictions must quote it.
    TScratchSchema Scratch{TScratchSchema::TLetters::Lower, " Meta Schema"};
    const std::string Schema = Scratch.Name();
    std::unique_ptr<TConnection> Conn;
};

} // namespace

TEST_F(PgMetaData, TablesAndViews)
{
    const std::vector<std::string> cols = {"TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
    EXPECT_EQ(Rows(*Conn, "Tables", Restrict(Schema, ""), cols),
              (std::vector<std::string>{Schema + "|Order Lines|TABLE", Schema + "|v_lines|VIEW"}));
    EXPECT_EQ(Rows(*Conn, "Tables", Restrict(Scratch.Quoted(), "", "VIEW"), cols),
              (std::vector<std::string>{Schema + "|v_lines|VIEW"}));
    EXPECT_TRUE(Rows(*Conn, "Tables", Restrict(Schema + "'; drop table x; --", ""), cols).empty());
}

TEST_F(PgMetaData, ColumnsInTheirOrderWithTypes)
{
    EXPECT_EQ(Rows(*Conn, "Columns", Restrict(Schema, "Order Lines"),
                   {"COLUMN_NAME", "COLUMN_POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE",
                    "NULLABLE", "DEFAULT_VALUE"}),
              (std::vector<std::string>{"Line No|1|integer||||0|", "zeta|2|varchar|30|||0|'z'::character varying",
                                        "alpha|3|numeric||12|2|1|"}));
}

TEST_F(PgMetaData, IndexesAndTheirColumns)
{
    EXPECT_EQ(Rows(*Conn, "Indexes", Restrict(Schema, "Order Lines"), {"INDEX_NAME", "UNIQUE"}),
              (std::vector<std::string>{"Order Lines_pkey|1", "ix_alpha|1", "ix_two|0"}));
    EXPECT_EQ(
        Rows(*Conn, "IndexColumns", Restrict(Schema, "Order Lines"), {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION"}),
        (std::vector<std::string>{"Order Lines_pkey|zeta|1", "Order Lines_pkey|Line No|2", "ix_alpha|alpha|1",
                                  "ix_two|alpha|1", "ix_two|zeta|2"}));
}

TEST_F(PgMetaData, UnknownKindIsRefused)
{
    TMetaData meta(*Conn);
    EXPECT_THROW(meta.GetMetaData("Procedures", TStringList()), ETabrelayError);
}
