// Source options that need no database: the saved parts and their older
// key forms.
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/USourceItemsOptions.h"
#include "model/USourceOptions.h"
#include "model/USourceQueryOptions.h"
#include "model/USourceSchemaOptions.h"
#include "model/USourceTableOptions.h"
#include "support/StringLists.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <gtest/gtest.h>

namespace {

// Writes each key/value pair into section "Load" and commits. The tests use this to fake files in
// older key forms.
void WriteKeys(const std::string& file, std::initializer_list<std::pair<const char*, const char*>> keys)
{
    TSessionFileWriter w(file, "Load");
    for (const auto& [key, value] : keys)
        w.WriteString(key, value);
    w.Commit();
}

// Names that a plain list or ini line would mangle.
const std::vector<std::string> TrickyNames = {
    "Grüße München", "日本語", "a;b", "a|b", "a,b", "\"quoted\"", "'single'", " padded ", "with \"inner\" quote", "",
};

// Each tricky name is saved as a table name into the same file and must come back equal and
// IsSame. The item list is then checked as a whole.
TEST(SourceParts, RoundTripThroughSessionFile)
{
    TTempDir dir;
    const std::string file = dir.File("s.uld");
    for (const auto& name : TrickyNames) {
        TSourceTableOptions table;
        table.SourceTable = name;
        table.SaveToFile(file, "Load");
        TSourceTableOptions tableBack;
        tableBack.LoadFromFile(TSessionFileReader(file, "Load"));
        EXPECT_EQ(tableBack.SourceTable, name);
        EXPECT_TRUE(tableBack.IsSame(table)) << name;
    }

    TSourceItemsOptions items;
    items.SelectedItems = TStringList(TrickyNames);
    items.SelectedItems.Delete(items.SelectedItems.Count() - 1); // an empty item is no table
    items.SaveToFile(file, "Load");
    TSourceItemsOptions itemsBack;
    itemsBack.LoadFromFile(TSessionFileReader(file, "Load"));
    EXPECT_EQ(itemsBack.SelectedItems, items.SelectedItems);
    EXPECT_TRUE(itemsBack.IsSame(items));
}

// Line breaks must be stored as {<br>} so the query stays on one line. On loading, each break
// returns as CRLF, so the bare "\n" after "from T" comes back as "\r\n", yet IsSame still treats
// the two as equal; added text must make them differ.
TEST(SourceQueryOptions, MultiLineQueryIsOneLineInTheFile)
{
    TTempDir dir;
    const std::string file = dir.File("q.ulq");
    TSourceQueryOptions query;
    query.Sql = "select \"A|B\", 'x;y'\r\nfrom T\nwhere N = 'Grüße'\r\n";
    query.SaveToFile(file, "Load");
    EXPECT_NE(ReadWholeFile(file).find("Sql=select \"A|B\", 'x;y'{<br>}from T{<br>}where N = 'Grüße'"),
              std::string::npos)
        << ReadWholeFile(file);
    TSourceQueryOptions back;
    back.LoadFromFile(TSessionFileReader(file, "Load"));
    EXPECT_EQ(back.Sql, "select \"A|B\", 'x;y'\r\nfrom T\r\nwhere N = 'Grüße'\r\n");
    EXPECT_TRUE(back.IsSame(query));
    back.Sql += " and 1=1";
    EXPECT_FALSE(back.IsSame(query));
}

// An empty SourceSchema falls back to the older Schema key, and a missing SourceTable falls back
// to Table. A file that has SourceTable uses it.
TEST(SourceParts, OlderKeysAreReadWhenTheCurrentOneIsEmpty)
{
    TTempDir dir;
    const std::string file = dir.File("old.uld");
    WriteKeys(file, {{"SourceSchema", ""}, {"Schema", "HR"}, {"Table", "EMPLOYEES"}});
    RegisterUniProviders();
    TDBObjectFactory factory("Oracle"); // never connected: nothing is read
    TSourceSchemaOptions schema(factory);
    schema.LoadFromFile(TSessionFileReader(file, "Load"));
    EXPECT_EQ(schema.SourceSchema, "HR");
    TSourceTableOptions table;
    table.LoadFromFile(TSessionFileReader(file, "Load"));
    EXPECT_EQ(table.SourceTable, "EMPLOYEES");

    // The file is rewritten with only SourceTable, and reloading into the same object must give
    // NEW.
    WriteKeys(file, {{"SourceTable", "NEW"}});
    table.LoadFromFile(TSessionFileReader(file, "Load"));
    EXPECT_EQ(table.SourceTable, "NEW");
}

TEST(SourceItemsOptions, OlderKeysInOrder)
{
    // A non-empty SelectedItems wins over Tables, and quotes around "B C" are removed. TableMaps
    // entries are "flag;name;dest", separated by "|". Flags -1, True and 1 include an entry; 0
    // leaves it out.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> keys;
        TStringList expected;
    } cases[] = {
        {{{"SelectedItems", "A,\"B C\""}, {"Tables", "X"}}, List({"A", "B C"})},
        {{{"SelectedItems", ""}, {"Tables", "T1,T2"}}, List({"T1", "T2"})},
        {{{"Collections", "C1"}}, List({"C1"})},
        {{{"TableMaps", "-1;EMPLOYEES;employees|0;SKIPPED;x|True;DEPTS;To Be Created"}}, List({"EMPLOYEES", "DEPTS"})},
        // Files without ";" used "#" between fields.
        {{{"TableMaps", "1#A#a|0#B#b|-1#C#c"}}, List({"A", "C"})},
        // No included table is a set with no items, not a broken file.
        {{{"TableMaps", ""}}, {}},
    };
    TTempDir dir;
    int n = 0;
    for (const auto& c : cases) {
        const std::string file = dir.File("items" + std::to_string(n++) + ".ula");
        WriteKeys(file, c.keys);
        TSourceItemsOptions items;
        items.LoadFromFile(TSessionFileReader(file, "Load"));
        EXPECT_EQ(items.SelectedItems, c.expected) << file;
    }
}

// Each value must throw EConvertError: a lone name with no fields, a flag that is not a boolean
// ("maybe"), and a second entry with too few fields ("B").
TEST(SourceItemsOptions, MalformedTableMapsStopsTheLoad)
{
    for (const char* value : {"EMPLOYEES", "maybe;EMPLOYEES;e", "-1;A;a|B"})
        EXPECT_THROW(TSourceItemsOptions::ItemsFromTableMaps(value), EConvertError) << value;
}

} // namespace
