/*
 * Tests the session-file layer on real files in temporary directories. TSessionFileWriter encodes
 * values into one INI section and commits them, and TSessionFileReader decodes them and also
 * accepts the looser forms older files hold. TSessionFile::Save runs a write callback on a working
 * copy, keeps the previous non-empty content as a single .bak, and leaves the target untouched if
 * the callback throws. TSessionKinds maps convert types to extensions, recent-file keys and
 * sections. The golden test writes a whole TableToTable session through Save, compares it byte for
 * byte with GoldenSession's text, then reads each option group back.
 */
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertTypeOptions.h"
#include "model/USessionFile.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/USessionKinds.h"
#include "settings/UIniFile.h"
#include "support/TempDir.h"
#include "util/UStrUtils.h"

#include "GoldenSession.h"
#include <filesystem>

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Masks with 07777 so only permission bits remain and 0600 compares directly. If stat fails, the
// failure is reported with the path, and the zero-initialised struct yields mode 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Converts the test's LF-only literals into the CR LF endings the writer produces, so "[Load]\n"
// becomes "[Load]\r\n".
std::string Crlf(std::string text)
{
    return ReplaceAll(std::move(text), "\n", "\r\n");
}

// Each call replaces the key in section Load and commits. The first test relies on this: after
// every case the file holds only "[Load]" and that one key.
void WriteValue(const std::string& file, const std::string& key, const std::string& value)
{
    TSessionFileWriter w(file, "Load");
    w.WriteString(key, value);
    w.Commit();
}

TEST(SessionFileValues, StringsRoundTripAndNeverBreakTheFile)
{
    // stored is the exact text the writer must put on disk; readBack is what the reader returns.
    // The two differ only where lone LF or CR become CR LF.
    struct Case {
        const char* value;
        const char* stored; // the text after "Key="
        const char* readBack;
    };
    // The [SourceDB] case shows why breaks are encoded as {<br>}: a raw break would open a new
    // section inside the file. A lone quote is stored bare because the reader would not unquote
    // it, while "Mixed" is wrapped once more so the reader's unquoting gives back the original
    // quotes.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"select 1\r\nfrom dual", "select 1{<br>}from dual", "select 1\r\nfrom dual"},
        // Lone LF and CR are line breaks too; they read back as CR LF.
        {"a\nb\rc", "a{<br>}b{<br>}c", "a\r\nb\r\nc"},
        {"x\r\n[SourceDB]\r\nPassword=stolen", "x{<br>}[SourceDB]{<br>}Password=stolen",
         "x\r\n[SourceDB]\r\nPassword=stolen"},
        // Values the reader would trim or unquote get an extra pair of quotes.
        {" padded ", "\" padded \"", " padded "},
        {"\tTab", "\"\tTab\"", "\tTab"},
        {"\"Mixed\"", "\"\"Mixed\"\"", "\"Mixed\""},
        {"''", "\"''\"", "''"},
        {"\"", "\"", "\""},
        {"a \"b\" c", "a \"b\" c", "a \"b\" c"},
        {"Ünïcode ;|,=", "Ünïcode ;|,=", "Ünïcode ;|,="},
        {"line\n", "line{<br>}", "line\r\n"},
    };
    TTempDir dir;
    const std::string f = dir.File("s.ulq");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteValue(f, "Sql", c.value);
        // The whole file is compared, so any key or section left over from an earlier case fails
        // here.
        EXPECT_EQ(ReadWholeFile(f), std::string("[Load]\r\nSql=") + c.stored + "\r\n");
        TIniFile ini(f);
        // Parsing with the plain INI reader proves that no stored value, whatever its breaks or
        // quotes, creates an extra section or key.
        EXPECT_EQ(ini.ReadSections().Count(), 1);
        EXPECT_EQ(ini.ReadSection("Load").Count(), 1);
        EXPECT_EQ(TSessionFileReader(f, "Load").ReadString("Sql"), c.readBack);
    }
}

TEST(SessionFileValues, ReaderAcceptsWhatOlderFilesHold)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    // Worked cases: 'HR' loses its single quotes, "  x  " is trimmed, " 42 " parses to 42, and
    // "4x" falls back to the default. 99999999999 is beyond int range, so ReadInt gives the
    // default. "2" is true as a nonzero integer, while the word True is no integer and gives
    // false. "a;1|b;2||" splits on | into four items, keeping two empty ones. In the comma text,
    // "D""E" unquotes to D"E and the space before F starts another item.
    WriteWholeFile(f, Crlf("[Load]\n"
                           "Quoted='HR'\n"
                           "Padded=  x  \n"
                           "Schema=OLD\n"
                           "SourceSchema=\n"
                           "Table=T1\n"
                           "Int= 42 \n"
                           "NotInt=4x\n"
                           "Big=99999999999\n"
                           "True=2\n"
                           "Word=True\n"
                           "List=a;1|b;2||\n"
                           "Items=A,\"B C\",\"D\"\"E\" F\n"));
    const TSessionFileReader r(f, "Load");
    EXPECT_EQ(r.ReadString("Quoted"), "HR");
    EXPECT_EQ(r.ReadString("Padded"), "x");
    EXPECT_EQ(r.ReadString("Missing", "def"), "def");
    // The current name wins unless it is missing or empty.
    EXPECT_EQ(r.ReadStringOf({"SourceSchema", "Schema"}), "OLD");
    // SourceSchema above is present but empty and SourceTable is absent; both fall back to the
    // older key.
    EXPECT_EQ(r.ReadStringOf({"SourceTable", "Table"}), "T1");
    EXPECT_EQ(r.ReadStringOf({"Quoted", "Table"}), "HR");
    EXPECT_EQ(r.ReadInteger("Int", 7), 42);
    EXPECT_EQ(r.ReadInteger("NotInt", 7), 7);
    EXPECT_EQ(r.ReadInt("Big", 7), 7);
    EXPECT_TRUE(r.ReadBool("True", false));
    EXPECT_FALSE(r.ReadBool("Word", false)) << "booleans read as integers";
    EXPECT_TRUE(r.ReadBool("Missing", true));
    EXPECT_EQ(r.ReadList("List"), (std::vector<std::string>{"a;1", "b;2", "", ""}));
    EXPECT_TRUE(r.ReadList("Missing").empty());
    EXPECT_EQ(r.ReadCommaText("Items"), (std::vector<std::string>{"A", "B C", "D\"E", "F"}));
}

TEST(SessionFileValues, ListsAndBooleansRoundTrip)
{
    TTempDir dir;
    const std::string f = dir.File("s.uls");
    // The items hold a comma, a space, a quote and a non-ASCII letter, each of which the comma
    // text must quote or keep so the list reads back equal.
    const std::vector<std::string> items{"EMPLOYEES", "A,B", "with space", "q\"uote", "Ü"};
    {
        TSessionFileWriter w(f, "Load");
        w.WriteBool("On", true);
        w.WriteBool("Off", false);
        w.WriteList("Entries", {"x;1", "y;2"});
        w.WriteCommaText("SelectedItems", items);
        w.Commit();
    }
    const TSessionFileReader r(f, "Load");
    // Booleans are stored as 1 and 0, which is why ReadBool parses integers rather than words.
    EXPECT_EQ(TIniFile(f).ReadString("Load", "On", ""), "1");
    EXPECT_EQ(TIniFile(f).ReadString("Load", "Off", ""), "0");
    EXPECT_TRUE(r.ReadBool("On", false));
    EXPECT_FALSE(r.ReadBool("Off", true));
    EXPECT_EQ(r.ReadList("Entries"), (std::vector<std::string>{"x;1", "y;2"}));
    EXPECT_EQ(r.ReadCommaText("SelectedItems"), items);
}

TEST(SessionFileValues, SameSavedValueTreatsLineBreakFormsAlike)
{
    // Line-break forms count as equal because both are saved as the same {<br>} text. The
    // comparison is still case sensitive, and a space is not a break.
    EXPECT_TRUE(TSessionFileReader::SameSavedValue("a\nb", "a\r\nb"));
    EXPECT_FALSE(TSessionFileReader::SameSavedValue("a\nb", "a b"));
    EXPECT_FALSE(TSessionFileReader::SameSavedValue("A", "a"));
}

TEST(SessionFileModes, NewAndExistingFilesAndBackupsAreOwnerOnly)
{
    TTempDir dir;
    const std::string created = dir.File("new.uld");
    // A newly created file gets 0600. An existing 0644 file is narrowed to 0600 on rewrite, and
    // the backup is 0600 even when its source was 0664.
    WriteValue(created, "K", "v");
    EXPECT_EQ(ModeOf(created), 0600);

    const std::string existing = dir.File("old.uld");
    WriteWholeFile(existing, "[TargetDB]\r\nPassword=p\r\n");
    ::chmod(existing.c_str(), 0644);
    WriteValue(existing, "K", "v");
    EXPECT_EQ(ModeOf(existing), 0600);

    ::chmod(existing.c_str(), 0664);
    ASSERT_TRUE(TSessionFile::Backup(existing));
    EXPECT_EQ(ModeOf(existing + ".bak"), 0600);

    const std::string saved = dir.File("saved.uld");
    WriteWholeFile(saved, "[Load]\r\n");
    ::chmod(saved.c_str(), 0644);
    // saved already holds content, so Save also creates saved.bak; both must come out owner-only.
    TSessionFile::Save(saved, [](const std::string& work) { WriteValue(work, "K", "v"); });
    EXPECT_EQ(ModeOf(saved), 0600);
    EXPECT_EQ(ModeOf(saved + ".bak"), 0600);
}

TEST(SessionFileSave, BackupHoldsThePreviousContent)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    // Backup returns false when the file does not exist. The first Save below therefore leaves no
    // .bak.
    EXPECT_FALSE(TSessionFile::Backup(f)) << "nothing to back up";
    TSessionFile::Save(f, [](const std::string& work) { WriteValue(work, "K", "first"); });
    EXPECT_FALSE(std::filesystem::exists(f + ".bak"));
    const std::string first = ReadWholeFile(f);
    TSessionFile::Save(f, [](const std::string& work) { WriteValue(work, "K", "second"); });
    EXPECT_EQ(ReadWholeFile(f + ".bak"), first);
    TSessionFile::Save(f, [](const std::string& work) { WriteValue(work, "K", "third"); });
    // Only one backup is kept: the third save replaces the copy of "first" with the copy of
    // "second".
    EXPECT_EQ(TSessionFileReader(f + ".bak", "Load").ReadString("K"), "second") << "an older backup is replaced";
    EXPECT_EQ(TSessionFileReader(f, "Load").ReadString("K"), "third");

    // An empty file, such as the save dialog makes to try a name, is no
    // content to keep: no backup, and none replaced.
    const std::string fresh = dir.File("fresh.uld");
    WriteWholeFile(fresh, "");
    TSessionFile::Save(fresh, [](const std::string& work) { WriteValue(work, "K", "new"); });
    EXPECT_FALSE(std::filesystem::exists(fresh + ".bak"));
    // Emptying f and saving again must leave the existing "second" backup in place rather than
    // overwrite it with empty content.
    WriteWholeFile(f, "");
    TSessionFile::Save(f, [](const std::string& work) { WriteValue(work, "K", "fourth"); });
    EXPECT_EQ(TSessionFileReader(f + ".bak", "Load").ReadString("K"), "second");
}

TEST(SessionFileSave, KeepsOtherSectionsAndIsAllOrNothing)
{
    TTempDir dir;
    const std::string f = dir.File("s.uld");
    const std::string before = "[SourceDB]\r\nPassword=p\r\n[Load]\r\nK=old\r\n";
    WriteWholeFile(f, before);
    // The callback has already written "half" to the working copy when it throws. Save lets the
    // exception through and the target keeps its exact prior bytes.
    EXPECT_THROW(TSessionFile::Save(f,
                                    [](const std::string& work) {
                                        WriteValue(work, "K", "half");
                                        throw std::runtime_error("a later part failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(f), before);
    TSessionFile::Save(f, [](const std::string& work) { WriteValue(work, "K", "new"); });
    // The callback rewrites only Load/K; the SourceDB section, copied into the working file,
    // survives unchanged.
    EXPECT_EQ(ReadWholeFile(f), "[SourceDB]\r\nPassword=p\r\n[Load]\r\nK=new\r\n");
    // Only the file and its backup remain: no working copies are left over.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // Two entries means s.uld and s.uld.bak; a leftover working copy from either Save would make
    // three.
    EXPECT_EQ(files, 2);
}

TEST(SessionKinds, ExtensionsSettingsAndSections)
{
    struct Case {
        const char* convertType;
        const char* ext;
        const char* mruKey;
    };
    const Case cases[] = {
        {"TableToTable", ".uld", "TableSessions"},
        {"QueryToTable", ".ulq", "QuerySessions"},
        {"TableSetToTable", ".uls", "SimilarTablesSessions"},
        {"TableSetToTableSet", ".ula", "AllSessions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convertType);
        // Mapping an extension to a type ignores letter case, but IsSessionFile accepts only the
        // lowercase extension. DefaultExt drops the dot, and the file filter ends with "|*" plus
        // the extension.
        EXPECT_EQ(TSessionKinds::TypeFromExtension(c.ext), c.convertType);
        EXPECT_EQ(TSessionKinds::TypeFromExtension(UpperCase(c.ext)), c.convertType);
        EXPECT_EQ(TSessionKinds::TypeFromFileName(std::string("/x/a.b") + UpperCase(c.ext)), c.convertType);
        EXPECT_TRUE(TSessionKinds::IsSessionFile(std::string("/x/s") + c.ext));
        EXPECT_FALSE(TSessionKinds::IsSessionFile(std::string("/x/s") + UpperCase(c.ext)));
        const TSessionFileSetting s = TSessionKinds::GetSessionFileSetting(c.convertType);
        EXPECT_EQ(s.MruKey, c.mruKey);
        EXPECT_EQ(s.DefaultExt, std::string(c.ext).substr(1));
        EXPECT_TRUE(EndsText(std::string("|*") + c.ext, s.FileFilter));
        EXPECT_EQ(TSessionKinds::SectionOf(c.convertType), "Load");
        EXPECT_EQ(s.MruRegistryKey(), std::string("Software\\Kestrova\\Tabrelay\\") + c.mruKey);
    }
    // A type with no session kind gets a default-constructed setting and reads its options from
    // section Convert instead of Load.
    EXPECT_EQ(TSessionKinds::GetSessionFileSetting("TableToFile"), TSessionFileSetting{});
    EXPECT_EQ(TSessionKinds::SectionOf("TableToFile"), "Convert");
    EXPECT_EQ(TSessionKinds::TypeFromExtension(".txt"), "");
    EXPECT_EQ(TSessionKinds::TypeFromExtension(""), "");
    EXPECT_FALSE(TSessionKinds::IsSessionFile("/x/uld"));
}

TEST(SessionFileSave, SaveNames)
{
    TIsolatedHome home;
    // Bare names resolve into a folder under XDG_DOCUMENTS_DIR, so pointing it into the isolated
    // home keeps the test off the real documents folder.
    TScopedEnv docs("XDG_DOCUMENTS_DIR", home.Dir().File("docs").c_str());
    const std::string folder = home.Dir().File("docs") + "/Tabrelay";
    struct Case {
        const char* typed;
        std::string expected;
    };
    // Blank input gives "". A bare name is trimmed, its spaces become underscores, and it gets the
    // default extension. A full path keeps the spaces in its directory and gains .uld only when it
    // has no extension, so s.txt stays as typed.
    const Case cases[] = {
        {"  ", ""},
        {" my session ", folder + "/my_session.uld"},
        {"name.ulq", folder + "/name.ulq"},
        {"/tmp/with blank/s", "/tmp/with blank/s.uld"},
        {"/tmp/a/s.txt", "/tmp/a/s.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TSessionFile::ResolveSaveName(c.typed, "uld"), c.expected);
    }
    // Resolving a bare name creates the folder it points into.
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    const std::string f = folder + "/new.uld";
    // ProveSaveName creates the file with mode 0600 and returns "" on success. On failure it
    // returns a message built from the system error text.
    EXPECT_EQ(TSessionFile::ProveSaveName(f), "");
    EXPECT_EQ(ModeOf(f), 0600);
    EXPECT_EQ(TSessionFile::ProveSaveName(f), "") << "an existing file is accepted";
    const std::string bad = home.Dir().File("no/such/folder/s.uld");
    EXPECT_EQ(TSessionFile::ProveSaveName(bad),
              "Can not create Session file \"" + bad + "\": No such file or directory, please select another file.");
}

// The "TableToTable" example session, byte for byte. The keys between the
// convert type and the row selection belong to the source and destination
// options; they are written here with the writer those classes use.
TEST(SessionFileGolden, TableToTableExample)
{
    const std::string golden = TableToTableGoldenText();
    TTempDir dir;
    const std::string f = dir.File("example.uld");
    auto type = TConvertTypeOptions::FromConvertType("TableToTable");
    TConvertRowsSelectOptions rows;
    rows.LoadRowsType = "All";
    TConvertMiscOptions misc;
    misc.LogFile = "C:\\Users\\u\\AppData\\Roaming\\Tabrelay\\20140131.log";
    const std::string section = TSessionKinds::SectionOf(type->ConvertType);

    // w commits before rows and misc save into the same working file, so their keys follow its
    // keys; this call order fixes the byte order the golden text expects.
    TSessionFile::Save(f, [&](const std::string& work) {
        type->SaveToFile(work, section);
        TSessionFileWriter w(work, section);
        w.WriteList("Columns", {"1", "2", "3"});
        w.WriteList("SelectedColumnNames", {"EMP_ID", "NAME", "HIRED"});
        w.WriteBool("MapColumns", false);
        w.WriteString("SourceSchema", "HR");
        w.WriteBool("ShowViews", false);
        w.WriteString("SourceTable", "EMPLOYEES");
        w.WriteString("DestSchema", "public");
        w.WriteString("DestTable", "employees");
        w.WriteInteger("LoadType", 0);
        w.WriteString("SaveToSqlFile", "");
        w.WriteString("SqlToSqlEncoding", "");
        w.WriteList("DestFields", {"emp_id;numeric;;", "name;varchar;;", "hired;timestamp;auto detect;"});
        w.Commit();
        rows.SaveToFile(work, section);
        misc.SaveToFile(work, section);
    });
    EXPECT_EQ(ReadWholeFile(f), golden);

    // And the file reads back into equal options.
    auto typeBack = TConvertTypeOptions::ReadFromSessionFile(TSessionFileReader(f, ""));
    ASSERT_NE(typeBack, nullptr);
    EXPECT_TRUE(typeBack->IsSame(*type));
    TConvertRowsSelectOptions rowsBack;
    rowsBack.LoadFromFile(TSessionFileReader(f, section));
    EXPECT_TRUE(rowsBack.IsSame(rows));
    TConvertMiscOptions miscBack;
    miscBack.LoadFromFile(TSessionFileReader(f, section));
    EXPECT_TRUE(miscBack.IsSame(misc));
}

} // namespace
