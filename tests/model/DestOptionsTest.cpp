/*
 * Checks destination options of a table load without any database connection. Covered are the
 * field entry list's quoting and older plain forms, and table settings and fields saved to and
 * read from a session file. The LoadType words and numbers are checked for tables and for schema
 * sets, together with their refusal messages. The rest covers the update key check, naming of set
 * items, the first and last marks of a many-to-one load, and the table maps and field maps of an
 * N-to-N item map. One Postgres object factory is shared by all fixture tests, while each test
 * writes its files into a fresh TTempDir.
 */
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBReader.h"
#include "engine/UDBTableStruct.h"
#include "model/U1ItemDestSetOptions.h"
#include "model/UDestBatchDBOptions.h"
#include "model/UFieldEntryList.h"
#include "model/UNTo1ItemMapOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/USourceOptions.h"
#include "model/USourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableItemMapDestColumnOptions.h"
#include "model/UTableItemMapSourceColumnOptions.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The section every test writes and reads; WriteFile writes the same [Load] header itself.
const std::string Section = "Load";

// Destination options on a target factory that is never connected: what
// is tested here needs no database.
class DestOptions : public ::testing::Test {
protected:
    // Registered before the factory exists, which needs the kind's classes.
    static TDBObjectFactory& Factory()
    {
        // Registration runs on every call, before the static factory is built on the first call;
        // the factory is then shared by every fixture instance.
        RegisterUniProviders();
        static TDBObjectFactory factory("Postgres");
        return factory;
    }

    std::string WriteFile(const std::string& body)
    {
        const std::string name = Dir.File("s.uld");
        // Every call overwrites the same s.uld, so each load sees only the latest body, under the
        // [Load] header and CR LF.
        std::ofstream(name, std::ios::binary) << "[Load]\r\n" << body;
        return name;
    }
    std::unique_ptr<TTableDestOptions> NewDest() { return std::make_unique<TTableDestOptions>(Target); }

    TTempDir Dir;
    // Declared after Dir, so it is bound once the folder exists, and always to the one shared
    // factory.
    TDBObjectFactory& Target = Factory();
};

// Names that the plain list form cannot carry, and non-ASCII ones.
const std::vector<std::string> OddNames = {
    "a;b", "a|b", "a,b", "\"quoted\"", "mid\"quote", "Größe", "名前", " outer blanks ", "x#y*z",
};

} // namespace

TEST(FieldEntryList, OddFieldsRoundTripAndOlderFormsSplitPlainly)
{
    std::vector<TFieldEntryList::TEntry> entries;
    entries.reserve(OddNames.size());
    for (const auto& n : OddNames)
        entries.push_back({n, "", n + "2"});
    // Join followed by Split must return every entry unchanged, even names holding ;, |, commas,
    // quotes, outer blanks or non-ASCII letters.
    EXPECT_EQ(TFieldEntryList::Split(TFieldEntryList::Join(entries)), entries);

    struct Case {
        std::string text;
        char sep;
        std::vector<TFieldEntryList::TEntry> parts;
    } cases[] = {
        {"", ';', {}},
        {"  a;b|c;d  ", ';', {{"a", "b"}, {"c", "d"}}},
        {"a,b,c|d,,", ',', {{"a", "b", "c"}, {"d", "", ""}}},
        // An unclosed quote is text of an older file.
        {"\"abc;d", ';', {{"\"abc", "d"}}},
        {"YYYY-MM-DD\"T\"HH24;x", ';', {{"YYYY-MM-DD\"T\"HH24", "x"}}},
    };
    // Plain forms split at | between entries and at the given separator inside them. Outer blanks
    // of the whole text are dropped, empty trailing parts are kept, and an empty text gives no
    // entries. A quote that is never closed stays literal text, as in the date format with "T".
    for (const auto& c : cases)
        EXPECT_EQ(TFieldEntryList::Split(c.text, c.sep), c.parts) << c.text;
}

TEST_F(DestOptions, TableSettingsAndFieldsRoundTripThroughTheSessionFile)
{
    auto a = NewDest();
    // Schema and table names hold separators, quotes and accents, so every saved value must
    // survive quoting.
    a->SetSchema("Schéma;|,\"x\"");
    a->SetTable("Tä|b;le");
    a->SetImportMode("Upsert");
    a->SetUpdateKey("a;b");
    a->SetSqlFileName("/tmp/out put.sql");
    a->SetSqlFileEncoding("UTF-8");
    for (const auto& n : OddNames)
        a->AddField({n, "yyyy-mm-dd;\"T\"|hh24", "N|U;LL", false});
    a->AddField({"plain", "", "", false});
    const std::string file = Dir.File("s.uld");
    a->SaveToFile(file, Section);

    auto b = NewDest();
    b->LoadFromFile(TSessionFileReader(file, Section));
    // IsSame covers settings and fields alike: the loaded copy equals the saved one, and a changed
    // update key breaks the match below.
    EXPECT_TRUE(a->IsSame(*b));
    // Field order is kept, so the plain field added last comes back last, and its empty format
    // stays empty.
    EXPECT_EQ(b->FieldNames().Items().back(), "plain");
    EXPECT_EQ(b->FieldFormat(0), "yyyy-mm-dd;\"T\"|hh24");
    EXPECT_EQ(b->FieldNullIf(0), "N|U;LL");
    EXPECT_EQ(b->FieldFormat(b->FieldCount() - 1), "");

    b->SetUpdateKey("other");
    EXPECT_FALSE(a->IsSame(*b));
}

TEST_F(DestOptions, LoadTypeNumbersWordsAndTheUpdateKey)
{
    struct Case {
        std::string body;
        std::string mode;
        std::string key;
    } cases[] = {
        {"", "Append", ""},
        {"LoadType=\r\n", "Append", ""},
        {"LoadType=1\r\n", "Replace", ""},
        {"LoadType=2\r\nUpdateKey=ID\r\n", "Update", "ID"},
        {"LoadType=3\r\nUpdateKey=ID\r\n", "Upsert", "ID"},
        // A key left from an earlier save in "Update" mode is stale.
        {"LoadType=0\r\nUpdateKey=ID\r\n", "Append", ""},
        // Words, as a user writes them, in any letter case.
        {"LoadType=replace\r\n", "Replace", ""},
        {"LoadType= REPLACE \r\n", "Replace", ""},
        {"LoadType=Append\r\n", "Append", ""},
        {"LoadType=upsert\r\nUpdateKey=ID\r\n", "Upsert", "ID"},
    };
    // A missing or empty LoadType means Append. Numbers 0 to 3 and the four words, in any case and
    // with outer blanks, map to modes. The key is kept only for Update and Upsert.
    for (const auto& c : cases) {
        auto d = NewDest();
        d->LoadFromFile(TSessionFileReader(WriteFile(c.body), Section));
        EXPECT_EQ(d->ImportMode(), c.mode) << c.body;
        EXPECT_EQ(d->UpdateKey(), c.key) << c.body;
    }
    // Anything else would run as some other mode; a schema set's words are
    // not a table's.
    for (const std::string value : {"Merge", "7", "-1", "01", "x", "Struct Only"}) {
        auto d = NewDest();
        const std::string file = WriteFile("LoadType=" + value + "\r\n");
        // Each refused value must throw. The message names the key, value, section and file, then
        // lists the accepted table values.
        try {
            d->LoadFromFile(TSessionFileReader(file, Section));
            ADD_FAILURE() << value << " was read as " << d->ImportMode();
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(e.what(), "LoadType=" + value + " in section [Load] of " + file +
                                    " is not accepted; the accepted values are 0, 1, 2, 3, Append, Replace, "
                                    "Update, Upsert (letter case ignored).");
        }
    }
}

TEST_F(DestOptions, AnEmptyModeSavesAsReplaceAndOnlyKeyModesSaveTheKey)
{
    const std::string file = Dir.File("s.uld");
    auto d = NewDest();
    d->SetUpdateKey("ID");
    d->SaveToFile(file, Section);
    // SaveToFile fills an empty mode with Replace on the object itself, not only in the file.
    EXPECT_EQ(d->ImportMode(), "Replace");
    TSessionFileReader r(file, Section);
    // The mode is stored as its number, 1 for Replace, and the key is left out because Replace
    // does not use it.
    EXPECT_EQ(r.ReadString("LoadType"), "1");
    EXPECT_FALSE(r.ValueExists("UpdateKey"));

    auto s = NewDest();
    s->SetImportMode("Struct Only");
    const std::string other = Dir.File("t.uld");
    s->SaveToFile(other, Section);
    // Struct Only has no table mode number, so no LoadType key is written at all.
    EXPECT_FALSE(TSessionFileReader(other, Section).ValueExists("LoadType"));
}

TEST_F(DestOptions, OlderDestFieldsForms)
{
    auto d = NewDest();
    // The older DestFields form has four parts per entry, joined by ; within an entry and |
    // between entries: name, a second part unread here, format and NULL marker.
    d->LoadFromFile(TSessionFileReader(WriteFile("DestFields=a;t;;|b;t;yyyy;NULL\r\n"), Section));
    ASSERT_EQ(d->FieldCount(), 2);
    EXPECT_EQ(d->FieldFormat(0), "");
    EXPECT_EQ(d->FieldNullIf(0), "");
    EXPECT_EQ(d->FieldFormat(1), "yyyy");
    EXPECT_EQ(d->FieldNullIf(1), "NULL");

    // The older key, three-part entries and "," between the fields: the
    // third part is the NULL marker.
    d->LoadFromFile(TSessionFileReader(WriteFile("Fields=ID,numeric,-|NAME,varchar,N/A\r\n"), Section));
    ASSERT_EQ(d->FieldCount(), 2);
    EXPECT_EQ(d->FieldName(1), "NAME");
    EXPECT_EQ(d->FieldNullIf(1), "N/A");
    EXPECT_EQ(d->FieldFormat(1), "");

    // # and * also serve as separators inside an entry, and in both the third part is the format.
    for (const char* body : {"DestFields=a#t#f#n\r\n", "DestFields=a*t*f*n\r\n"}) {
        d->LoadFromFile(TSessionFileReader(WriteFile(body), Section));
        EXPECT_EQ(d->FieldFormat(0), "f") << body;
    }

    // No key at all keeps the fields; a short entry stops the load and
    // leaves them too.
    d->LoadFromFile(TSessionFileReader(WriteFile("DestTable=t\r\n"), Section));
    // The loads of the # and * bodies left a single field, and a body without any fields key keeps
    // it.
    EXPECT_EQ(d->FieldCount(), 1);
    try {
        // An entry of only two parts throws EConvertError, and the field list from before stays as
        // it was.
        d->LoadFromFile(TSessionFileReader(WriteFile("DestFields=a;t;;|b;t\r\n"), Section));
        FAIL() << "loaded a two-part entry";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "TTableDestOptions.LoadFromFile, Parse Fields Error.");
    }
    EXPECT_EQ(d->FieldCount(), 1);
}

TEST_F(DestOptions, SchemaSetLoadTypeWordsAndOlderNumbers)
{
    // A schema set maps 0 to Replace and 1 to Append, the reverse of a table's numbers. It accepts
    // Struct Only in any case and leaves an empty value empty.
    for (auto [stored, mode] : std::vector<std::pair<std::string, std::string>>{{"0", "Replace"},
                                                                                {"1", "Append"},
                                                                                {"Struct Only", "Struct Only"},
                                                                                {"struct only", "Struct Only"},
                                                                                {"Append", "Append"},
                                                                                {"REPLACE", "Replace"},
                                                                                {"", ""}}) {
        TDestBatchDBOptions b;
        b.LoadFromFile(TSessionFileReader(WriteFile("LoadType=" + stored + "\r\n"), Section));
        EXPECT_EQ(b.ImportMode, mode) << stored;
    }
    // A table's modes and numbers do not apply to a schema.
    for (const std::string value : {"2", "Update", "Upsert", "-1", "Merge"}) {
        TDestBatchDBOptions b;
        const std::string file = WriteFile("LoadType=" + value + "\r\n");
        try {
            b.LoadFromFile(TSessionFileReader(file, Section));
            ADD_FAILURE() << value << " was read as " << b.ImportMode;
        } catch (const ETabrelayError& e) {
            // The message lists the schema set's own accepted values, words first, then the
            // numbers 0 and 1.
            EXPECT_EQ(e.what(), "LoadType=" + value + " in section [Load] of " + file +
                                    " is not accepted; the accepted values are Replace, Append, Struct Only, 0, 1 "
                                    "(letter case ignored).");
        }
    }
}

TEST_F(DestOptions, PrepareConvertRefusesAnUpdateWithoutAUsableKey)
{
    struct Case {
        std::string mode;
        std::string key;
        std::string message;
    } cases[] = {
        {"Update", "", "The import mode Update of table public.t needs an update key"},
        {"Upsert", "  ", "The import mode Upsert of table public.t needs an update key"},
        {"Update", "ID", "The update key ID of table public.t is not among the fields written"},
    };
    // Both key modes fail with no key or a blank one, and a key not among the written fields fails
    // as well. Only the start of the message is compared.
    for (const auto& c : cases) {
        auto d = NewDest();
        d->SetSchema("public");
        d->SetTable("t");
        d->SetImportMode(c.mode);
        d->SetUpdateKey(c.key);
        d->AddField({"NAME", "", "", false});
        // The structure cannot be read without a connection, so the check
        // runs on the written fields directly.
        d->TableStruct().SetFieldNames(d->FieldNames());
        try {
            d->CheckUpdateKey();
            ADD_FAILURE() << c.mode << " '" << c.key << "' accepted";
        } catch (const ETabrelayError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    auto ok = NewDest();
    ok->SetImportMode("Update");
    ok->SetUpdateKey("name");
    // The key is matched against field names ignoring letter case, so name finds NAME.
    ok->TableStruct().SetFieldNames(TStringList({"NAME"}));
    EXPECT_NO_THROW(ok->CheckUpdateKey());
    ok->SetImportMode("Append");
    ok->SetUpdateKey("");
    // With a mode that uses no key, an empty key passes the check.
    EXPECT_NO_THROW(ok->CheckUpdateKey());
}

TEST(DestSetContain, ItemTableNameReplacesSlashes)
{
    // A set whose overrides all do nothing, so only the inherited ItemTableName is exercised.
    struct Plain : TDestSetContainOptions {
        void SaveToFile(const std::string&, const std::string&) override {}
        void LoadFromFile(const TSessionFileReader&) override {}
        bool IsSame(const TDataConvertModel&) const override { return true; }
        void ApplyItem(TDestOptions&, const TReferableItems&) override {}
        std::string SchemaName() const override { return {}; }
    } c;
    // Both the slash and the backslash become underscores.
    EXPECT_EQ(c.ItemTableName("a/b\\c"), "a_b_c");
}

namespace {

// A source of n similar tables that only records what was selected.
class FakeSource : public TSourceOptions {
public:
    using TSourceOptions::TSourceOptions;
    std::unique_ptr<TDBReader> CreateDataReader() override { return nullptr; }
    void ConfigDataReader() override {}
    std::string GetSourceName() const override { return {}; }
    std::string GetItemName() const override { return {}; }
    void SetItemName(const std::string&) override {}
};

class FakeSourceSet : public TSourceSetOptions {
public:
    // The set reports N items and records the last index selected. Its item source is a FakeSource
    // that creates no reader.
    FakeSourceSet(TDBObjectFactory& f, int n) : TSourceSetOptions("Table", std::make_unique<FakeSource>(f)), N(n) {}
    void SaveToFile(const std::string&, const std::string&) override {}
    void LoadFromFile(const TSessionFileReader&) override {}
    bool IsSame(const TDataConvertModel&) const override { return true; }
    void SelectItem(int index) override { Selected = index; }
    int ItemCount() const override { return N; }
    std::string GetSourceName() const override { return {}; }
    int N;
    // Stays -1 until SelectItem is first called.
    int Selected = -1;
};

} // namespace

TEST_F(DestOptions, ManyToOneMarksTheFirstAndLastOfThreeUnits)
{
    FakeSourceSet sources(Target, 3);
    T1ItemDestSetOptions dests("Table", NewDest());
    TNTo1ItemMapOptions map;
    map.SetSourceSet(&sources);
    map.SetDestSet(&dests);
    // A many-to-one map has one item per source table, here 3.
    ASSERT_EQ(map.ItemCount(), 3);
    const TDestOptions& d = dests.DestOptions();
    // Rows are item indexes, columns the first and last marks: item 0 is first, item 2 is last,
    // item 1 is neither.
    const bool expected[3][2] = {{true, false}, {false, false}, {false, true}};
    for (int i = 0; i < 3; ++i) {
        // Selecting an item selects the same source index and sets the marks on the single shared
        // destination.
        map.SelectItem(i);
        EXPECT_EQ(sources.Selected, i);
        EXPECT_TRUE(d.SharedDestination);
        EXPECT_EQ(d.IsFirstItem, expected[i][0]) << i;
        EXPECT_EQ(d.IsLastItem, expected[i][1]) << i;
    }
}

namespace {

class ItemMap : public DestOptions {
protected:
    ItemMap()
    {
        // Both column parts are bound to map.Items, so they see the item list the map loads and
        // saves.
        map.SetParts(std::make_unique<TTableItemMapSourceColumnOptions>(map.Items),
                     std::make_unique<TTableItemMapDestColumnOptions>(map.Items, Target, Target));
    }
    TTableItemMapDestColumnOptions& Dest() { return static_cast<TTableItemMapDestColumnOptions&>(map.DestColumns()); }
    void Load(const std::string& body) { map.LoadFromFile(TSessionFileReader(WriteFile(body), Section)); }

    TNToNItemMapOptions map;
};

// Turns a braced list into a vector so it can fill the Case arrays and be compared with EXPECT_EQ.
std::vector<TItemMapItem> Items(std::initializer_list<TItemMapItem> items)
{
    return items;
}

} // namespace

TEST_F(ItemMap, TableMapsForms)
{
    struct Case {
        std::string body;
        std::vector<TItemMapItem> items;
    } cases[] = {
        // No included table is a session that still reopens.
        {"TableMaps=\r\n", {}},
        {"", {}},
        {"TableMaps=-1#A#X|-1#C#To Be Created\r\n", Items({{true, "A", "X"}, {true, "C", "To Be Created"}})},
        {"TableMaps=-1;A;X|0;B;Y\r\n", Items({{true, "A", "X"}})},
        {"TableMaps=True;A;X|false;B;Y|1;C;Z\r\n", Items({{true, "A", "X"}, {true, "C", "Z"}})},
    };
    for (const auto& c : cases) {
        // Each entry holds an include flag, a source and a destination, split at # or ;. The flags
        // -1, True and 1 include an entry, 0 and false drop it, and an empty or missing TableMaps
        // gives no items.
        Load(c.body);
        EXPECT_EQ(map.Items, c.items) << c.body;
    }
    // A flag that is none of these words or numbers raises EConvertError.
    EXPECT_THROW(Load("TableMaps=yes;A;X\r\n"), EConvertError);
}

TEST_F(ItemMap, ItemsAndFieldMapsRoundTrip)
{
    // The excluded B item is dropped on load, leaving two items whose names hold separators,
    // quotes and accents.
    map.Items = {{true, "A;1", "x|y"}, {false, "B,2", "\"q\""}, {true, "Ünï", "To Be Created"}};
    // Column names with separators and a format with quoted letters.
    TFieldEntryList::TEntry e1{"-1", "ID,x", "id;x", "YYYY-MM-DD\"T\"HH24:MI:SS", "0"};
    TFieldEntryList::TEntry e2{"0", "N|M", "", "", "0"};
    // FieldsMaps keeps one joined entry list per source name, while the Ünï map uses the plain
    // form.
    Dest().FieldsMaps.SetValue("A;1", TFieldEntryList::Join({e1, e2}));
    Dest().FieldsMaps.SetValue("Ünï", "-1;ID;ID");
    const std::string file = Dir.File("s.ula");
    map.SaveToFile(file, Section);

    TNToNItemMapOptions loaded;
    loaded.SetParts(std::make_unique<TTableItemMapSourceColumnOptions>(loaded.Items),
                    std::make_unique<TTableItemMapDestColumnOptions>(loaded.Items, Target, Target));
    loaded.LoadFromFile(TSessionFileReader(file, Section));
    // The excluded item is not kept.
    EXPECT_EQ(loaded.Items, Items({{true, "A;1", "x|y"}, {true, "Ünï", "To Be Created"}}));
    const auto& maps = static_cast<TTableItemMapDestColumnOptions&>(loaded.DestColumns()).FieldsMaps;
    // The maps come back equal, and the quoted entries split back to e1 and e2 unchanged.
    EXPECT_EQ(maps, Dest().FieldsMaps);
    EXPECT_EQ(TFieldEntryList::Split(maps.Values("A;1")), (std::vector<TFieldEntryList::TEntry>{e1, e2}));
    EXPECT_EQ(loaded.ItemCount(), 2);
    // Only indexes 0 and 1 exist after loading, so selecting 2 throws.
    EXPECT_THROW(loaded.SelectItem(2), ETabrelayError);
}

TEST_F(ItemMap, OlderFieldsMapsWithHashSeparators)
{
    // An older FieldsMaps value is a comma list of name=entries pairs, where a pair may be quoted
    // and # separates the parts. Loading rewrites each # as ;.
    Load("TableMaps=-1;A;X\r\nFieldsMaps=\"A=-1#ID#ID#yyyy-mm-dd hh24:mi:ss#0\",B=-1#N#N\r\n");
    EXPECT_EQ(Dest().FieldsMaps.Values("A"), "-1;ID;ID;yyyy-mm-dd hh24:mi:ss;0");
    EXPECT_EQ(Dest().FieldsMaps.Values("B"), "-1;N;N");
}
