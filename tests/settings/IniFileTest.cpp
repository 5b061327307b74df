/*
 * Tests the ini-file reader and writer against files in a temporary folder. The tests cover lookup
 * of sections and keys that ignores case, in-place updates that keep comments and blank lines and
 * write CR LF, and values that read back byte for byte. They also cover refusal of names and
 * values that would break the line structure, the value length limit of the user-file reader, file
 * modes on creation, and failures raised as EInOutError. Each test writes its files with
 * WriteWholeFile and checks them with ReadWholeFile or a fresh TIniFile.
 */
#include "settings/UMyIniFile.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Only the permission bits are compared; the result of stat is not checked, so a missing file
// gives 0 from the zeroed struct.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(IniFile, ReadsLfAndCrLfIgnoringCase)
{
    TTempDir dir;
    // Mixes CR LF and LF endings, blanks around key and value, a value holding '=', comment lines
    // starting with ';' and some leading bytes before the first comment, all of which the reader
    // must handle as the expectations below show.
    WriteWholeFile(dir.File("a.ini"), "\xEF\xBB\xBF; comment\r\n[SourceDB]\r\nServer=db1\r\n"
                                      "  Port = 1521\n[targetdb]\nDatabase=a=b\n;Skip=1\n");
    TIniFile ini(dir.File("a.ini"));
    EXPECT_EQ(ini.ReadString("sourcedb", "SERVER", "?"), "db1");
    EXPECT_EQ(ini.ReadInteger("SourceDB", "port", 0), 1521);
    // Only the first '=' splits key from value, so the value is "a=b".
    EXPECT_EQ(ini.ReadString("TargetDB", "database", ""), "a=b");
    // ";Skip=1" is a comment line, so the default comes back.
    EXPECT_EQ(ini.ReadString("TargetDB", "Skip", "none"), "none");
    EXPECT_EQ(ini.ReadString("Missing", "x", "def"), "def");
    EXPECT_TRUE(ini.SectionExists("TARGETDB"));
    // Sections and keys are listed in file order with the file's own spelling, though they are
    // looked up ignoring case.
    EXPECT_EQ(ini.ReadSections().Items(), (std::vector<std::string>{"SourceDB", "targetdb"}));
    EXPECT_EQ(ini.ReadSection("sourcedb").Items(), (std::vector<std::string>{"Server", "Port"}));
    EXPECT_EQ(ini.ReadSectionValues("targetdb").Items(), (std::vector<std::string>{"Database=a=b"}));
}

TEST(IniFile, UpdatesInPlaceAndWritesCrLf)
{
    TTempDir dir;
    const std::string path = dir.File("s.uld");
    WriteWholeFile(path, "[Session]\nA=1\n; keep me\nB=2\n\n[Other]\nX=y\n");
    TIniFile ini(path);
    // A key written in another case replaces the existing line's value; a new key goes after the
    // section's last key and before its blank line; a new section is appended at the end.
    ini.WriteString("session", "b", "two");
    ini.WriteString("Session", "C", "3");
    ini.WriteBool("New", "Flag", true);
    ini.UpdateFile();
    // UpdateFile writes every line with CR LF, including those that had LF.
    EXPECT_EQ(ReadWholeFile(path),
              "[Session]\r\nA=1\r\n; keep me\r\nB=two\r\nC=3\r\n\r\n[Other]\r\nX=y\r\n[New]\r\nFlag=1\r\n");

    TIniFile back(path);
    EXPECT_TRUE(back.ReadBool("new", "flag", false));
    // Deleting a key removes only its line; erasing a section removes its header and keys (here
    // X=y), while the blank line before it stays.
    back.DeleteKey("Session", "A");
    back.EraseSection("Other");
    back.UpdateFile();
    EXPECT_EQ(ReadWholeFile(path), "[Session]\r\n; keep me\r\nB=two\r\nC=3\r\n\r\n[New]\r\nFlag=1\r\n");
}

TEST(IniFile, ValuesReadBackUnchanged)
{
    TTempDir dir;
    const std::string path = dir.File("v.ini");
    // Empty and padded values, '=', ';', brackets, quotes, non-ASCII text and a 5000-character
    // value must all come back exactly, surrounding blanks included.
    const std::vector<std::string> values = {"",        " leading and trailing ", "a=b;c", "[x]", "'quoted'", "\"dq\"",
                                             "ünïcödé", std::string(5000, 'z')};
    {
        TIniFile ini(path);
        for (std::size_t i = 0; i < values.size(); ++i)
            ini.WriteString("S", "K" + std::to_string(i), values[i]);
        ini.UpdateFile();
    }
    TIniFile ini(path);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString("S", "K" + std::to_string(i), "?"), values[i]) << i;
}

TEST(IniFile, RefusesWhatWouldBreakTheLineStructure)
{
    TTempDir dir;
    TIniFile ini(dir.File("x.ini"));
    // Line breaks in a value, '=' in or an empty key, and ']' in or an empty section name are each
    // refused with ETabrelayError.
    EXPECT_THROW(ini.WriteString("S", "K", "line1\r\n[Injected]\r\nK=v"), ETabrelayError);
    EXPECT_THROW(ini.WriteString("S", "K", "a\nb"), ETabrelayError);
    EXPECT_THROW(ini.WriteString("S", "K=1", "v"), ETabrelayError);
    EXPECT_THROW(ini.WriteString("S", "", "v"), ETabrelayError);
    EXPECT_THROW(ini.WriteString("S]x", "K", "v"), ETabrelayError);
    EXPECT_THROW(ini.WriteString("", "K", "v"), ETabrelayError);
    // The refused writes left no section S behind.
    EXPECT_FALSE(ini.SectionExists("S"));
}

TEST(IniFile, LongValuesAreRefusedOnlyByTheUserFileReader)
{
    TTempDir dir;
    const std::string path = dir.File("long.uld");
    // The limit counts characters: 307 200 of them in two bytes each still pass.
    std::string twoByteChars;
    // 307 200 two-byte characters make 614 400 bytes, twice the limit counted in bytes, yet the
    // value is accepted.
    for (int i = 0; i < 307200; ++i)
        twoByteChars += "\xC3\xA9";
    // Sql is one character over the limit, Short exactly at it.
    WriteWholeFile(path, "[Q]\r\nSql=" + std::string(307201, 'q') + "\r\nShort=" + std::string(307200, 'x') +
                             "\r\nWide=" + twoByteChars + "\r\n");
    TMyIniFile mine(path);
    EXPECT_EQ(mine.ReadString("Q", "Short", "").size(), 307200u);
    EXPECT_EQ(mine.ReadString("Q", "Wide", ""), twoByteChars);
    try {
        mine.ReadString("Q", "Sql", "");
        FAIL() << "an over-long value was read";
    } catch (const ETabrelayError& e) {
        // The message names the key, the section, the file, the character count and the limit.
        EXPECT_EQ(std::string(e.what()), "The value of Sql in section [Q] of " + path +
                                             " has 307201 characters, more than the limit of 307200; shorten it "
                                             "(a long query can become a view).");
    }
    // TIniFile itself reads the over-long value; only TMyIniFile enforces the limit.
    EXPECT_EQ(TIniFile(path).ReadString("Q", "Sql", "").size(), 307201u);
}

TEST(IniFile, NewFilesTakeTheCreateModeExistingOnesKeepTheirs)
{
    TTempDir dir;
    const std::string secret = dir.File("secret.uld");
    TIniFile ini(secret);
    // The create mode applies when UpdateFile creates the file.
    ini.SetCreateMode(0600);
    ini.WriteString("TargetDB", "Password", "obfuscated");
    ini.UpdateFile();
    EXPECT_EQ(ModeOf(secret), 0600u);

    const std::string shared = dir.File("shared.ini");
    WriteWholeFile(shared, "[A]\r\n");
    ::chmod(shared.c_str(), 0640);
    TIniFile other(shared);
    other.WriteString("A", "B", "c");
    other.UpdateFile();
    EXPECT_EQ(ModeOf(shared), 0640u);
}

TEST(IniFile, FailedWriteRaisesAndLeavesTheFileAlone)
{
    TTempDir dir;
    // The constructor accepts a path whose folder does not exist; the failure comes only when
    // UpdateFile writes.
    TIniFile nowhere(dir.File("no-such-folder/x.ini"));
    nowhere.WriteString("A", "B", "c");
    EXPECT_THROW(nowhere.UpdateFile(), EInOutError);

    // Opening a folder fails already in the constructor.
    EXPECT_THROW(TIniFile{dir.Path()}, EInOutError); // a folder is not an ini file
}
