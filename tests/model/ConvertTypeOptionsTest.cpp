/*
 * Checks the conversion kind options. A ConvertType name is split at the first "To" into source
 * and destination types, and a set type is derived from them. The tests also cover cloning, exact
 * comparison, the description used in errors, detecting a session file's section, and saving and
 * reading the four fields. Session files are written into a TTempDir and read back through
 * TMyIniFile or TSessionFileReader.
 */
#include "model/UConvertTypeOptions.h"
#include "model/USessionFileReader.h"
#include "settings/UMyIniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertTypeOptions, FromConvertTypeSplitsAtFirstToAndGivesSetType)
{
    struct Case {
        const char* name;
        const char* source;
        const char* dest;
        const char* setType;
    };
    // The set type follows from which sides name a set. A single item on both sides gives 1To1, a
    // set into a single table NTo1, and sets on both sides NToN, while a single source into a set
    // has none.
    const Case cases[] = {
        {"TableToTable", "Table", "Table", "SetType1To1"},
        {"QueryToTable", "Query", "Table", "SetType1To1"},
        {"TableSetToTable", "TableSet", "Table", "SetTypeNTo1"},
        {"TableSetToTableSet", "TableSet", "TableSet", "SetTypeNToN"},
        // A destination set with a single source has no set type.
        {"TableToTableSet", "Table", "TableSet", ""},
        // Only the first "To" splits.
        {"TableToTableToX", "Table", "TableToX", "SetType1To1"},
        {"Table", "", "", "SetType1To1"},
        {"", "", "", "SetType1To1"},
        // "Set" is searched case-sensitively.
        {"TableSETToTable", "TableSET", "Table", "SetType1To1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name without "To", even an empty one, leaves both types empty, and the set type then
        // falls back to SetType1To1.
        auto o = TConvertTypeOptions::FromConvertType(c.name);
        EXPECT_EQ(o->ConvertType, c.name);
        EXPECT_EQ(o->SourceType, c.source);
        EXPECT_EQ(o->DestType, c.dest);
        // FromConvertType never fills the store type.
        EXPECT_EQ(o->SourceStoreType, "");
        EXPECT_EQ(o->GetSetType(), c.setType);
    }
}

TEST(ConvertTypeOptions, CloneFillsOnlyEmptyTypesFromConvertType)
{
    TConvertTypeOptions o;
    o.ConvertType = "TableSetToTable";
    o.DestType = "Kept";
    o.SourceStoreType = "Store";
    // Clone derives SourceType from ConvertType because SourceType is empty. The DestType and
    // store type already set are copied as they are.
    auto c = o.Clone();
    EXPECT_EQ(c->SourceType, "TableSet");
    EXPECT_EQ(c->DestType, "Kept");
    EXPECT_EQ(c->SourceStoreType, "Store");
    EXPECT_EQ(o.SourceType, "") << "the original is unchanged";
}

TEST(ConvertTypeOptions, ItemTypeAndNoun)
{
    // ItemTypeOf drops the Set of TableSet and returns a plain item type unchanged.
    EXPECT_EQ(TConvertTypeOptions::ItemTypeOf("TableSet"), "Table");
    EXPECT_EQ(TConvertTypeOptions::ItemTypeOf("Table"), "Table");
    // ItemsNoun matches set names with exact letter case, so lower-case tableset falls to the
    // default noun files, like a plain Table.
    EXPECT_EQ(TConvertTypeOptions::ItemsNoun("TableSet"), "tables");
    EXPECT_EQ(TConvertTypeOptions::ItemsNoun("MongoCollectionSet"), "collections");
    EXPECT_EQ(TConvertTypeOptions::ItemsNoun("tableset"), "files");
    EXPECT_EQ(TConvertTypeOptions::ItemsNoun("Table"), "files");
}

TEST(ConvertTypeOptions, DescribeForErrorNamesAllFourFields)
{
    auto o = TConvertTypeOptions::FromConvertType("TableToTableSet");
    o->SourceStoreType = "S";
    EXPECT_EQ(o->DescribeForError(),
              "ConvertType: TableToTableSet, SourceType: Table, DestType: TableSet, SourceStoreType: S");
}

TEST(ConvertTypeOptions, IsSameComparesEveryFieldExactly)
{
    using Field = std::string TConvertTypeOptions::*;
    // Each of the four fields is changed on its own through a member pointer, so IsSame must
    // compare every one of them.
    for (Field f : {&TConvertTypeOptions::ConvertType, &TConvertTypeOptions::SourceType, &TConvertTypeOptions::DestType,
                    &TConvertTypeOptions::SourceStoreType}) {
        auto a = TConvertTypeOptions::FromConvertType("TableToTable");
        auto b = a->Clone();
        EXPECT_TRUE(a->IsSame(*b));
        (*b).*f += "x";
        EXPECT_FALSE(a->IsSame(*b));
    }
    auto a = TConvertTypeOptions::FromConvertType("TableToTable");
    // With SourceType copied back, b differs from a only in the letter case of ConvertType.
    auto b = TConvertTypeOptions::FromConvertType("tableToTable");
    b->SourceType = a->SourceType;
    EXPECT_FALSE(a->IsSame(*b)) << "texts compare case-sensitively";
}

TEST(DetectSection, FirstListedSectionTheFileHas)
{
    struct Case {
        const char* text;
        const char* section;
    };
    // Section names are tried in a fixed order, ignoring case, and the result uses the list's own
    // spelling, so Load ranks above Import and Unload above Export. Only real section headers
    // count. An empty file, a missing file or an unknown section gives an empty name.
    const Case cases[] = {
        {"[Load]\r\nConvertType=TableToTable\r\n", "Load"},
        // Order in the list decides, not order in the file.
        {"[Import]\r\na=1\r\n[LOAD]\r\n", "Load"},
        {"[export]\r\n[unload]\r\n", "Unload"},
        {"[Convert]\r\n", "Convert"},
        // A bracketed name inside a value is no section.
        {"[Other]\r\nNote=see [import] here\r\n", ""},
        {"[Convert]\r\nSql=select '[load]' from dual\r\n", "Convert"},
        {"[Loader]\r\n", ""},
        {"", ""},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteWholeFile(dir.File("s.uld"), c.text);
        EXPECT_EQ(DetectSection(TMyIniFile(dir.File("s.uld"))), c.section);
    }
    EXPECT_EQ(DetectSection(TMyIniFile(dir.File("missing.uld"))), "");
}

TEST(ConvertTypeOptions, ReadFromSessionFileNeedsSectionAndBothTypes)
{
    TTempDir dir;
    const std::string f = dir.File("s.uls");
    struct Case {
        const char* text;
        const char* convertType; // nullptr: no options
    };
    // Options are read only when the detected section holds both SourceType and DestType. A
    // section header alone, types found only under another section, or no section at all gives
    // nullptr.
    const Case cases[] = {
        {"[Load]\r\nConvertType=TableSetToTable\r\nSourceType=TableSet\r\nDestType=Table\r\n", "TableSetToTable"},
        // The options come from the detected section, whatever the kind's is.
        {"[Convert]\r\nConvertType=X\r\nSourceType=A\r\nDestType=B\r\n", "X"},
        {"[Convert]\r\n[Other]\r\nSourceType=A\r\nDestType=B\r\n", nullptr},
        {"[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\n", nullptr},
        {"ConvertType=TableToTable\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteWholeFile(f, c.text);
        // The reader gets an empty section name, so which section holds the options comes from
        // detection.
        auto o = TConvertTypeOptions::ReadFromSessionFile(TSessionFileReader(f, ""));
        if (!c.convertType) {
            EXPECT_EQ(o, nullptr);
        } else {
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->ConvertType, c.convertType);
        }
    }
    EXPECT_EQ(TConvertTypeOptions::ReadFromSessionFile(TSessionFileReader(dir.File("missing.uls"), "")), nullptr);
}

TEST(ConvertTypeOptions, SaveLoadRoundTripKeepsOtherKeys)
{
    TTempDir dir;
    const std::string f = dir.File("s.ula");
    WriteWholeFile(f, "[SourceDB]\r\nPassword=x\r\n[Load]\r\nSourceType=Old\r\nOther=1\r\n");
    auto o = TConvertTypeOptions::FromConvertType("TableSetToTableSet");
    o->SourceStoreType = "Store";
    // Saving rewrites a key already present in place and appends new keys at the end of the
    // section. Other sections and keys stay untouched.
    o->SaveToFile(f, "Load");
    EXPECT_EQ(ReadWholeFile(f), "[SourceDB]\r\nPassword=x\r\n[Load]\r\nSourceType=TableSet\r\nOther=1\r\n"
                                "ConvertType=TableSetToTableSet\r\nDestType=TableSet\r\nSourceStoreType=Store\r\n");
    TConvertTypeOptions back;
    back.LoadFromFile(TSessionFileReader(f, "Load"));
    // LoadFromFile reads all four fields back, so the loaded options equal the saved ones.
    EXPECT_TRUE(back.IsSame(*o));
}

} // namespace
