#pragma once

#include "settings/UIniFile.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one way options objects read their keys from a session file; it undoes
// TSessionFileWriter's encoding. As the platform's ini reader did, a value is
// trimmed and one pair of matching enclosing quotes is removed; "{<br>}"
// becomes CR LF. A file that is missing or cannot be read gives every key
// its default. Integers and booleans that do not read as integers give the
// default. The file is read when the reader is made; the readers of its other
// sections (InSection) share that one reading, so a run reads its session
// file once however many parts take keys from it.
class TSessionFileReader {
public:
    enum class TValueLimit {
        Long,     // TMyIniFile: values up to its long limit (the usual choice)
        Standard, // TIniFile
    };

    TSessionFileReader(const std::string& fileName, std::string section, TValueLimit limit = TValueLimit::Long);
    ~TSessionFileReader();
    TSessionFileReader(const TSessionFileReader&) = default;
    TSessionFileReader& operator=(const TSessionFileReader&) = default;

    // A reader of `section` of the same reading of the file.
    TSessionFileReader InSection(std::string section, TValueLimit limit = TValueLimit::Long) const;
    // The file's absolute name.
    const std::string& FileName() const { return FFileName; }
    const std::string& Section() const { return FSection; }
    // The whole file, for readers of sections that are not options (the
    // connection sections).
    const TIniFile& Ini() const { return *FIni; }

    bool ValueExists(std::string_view key) const;
    std::string ReadString(std::string_view key, std::string_view def = {}) const;
    // The first of `keys` that is present and not empty: the current key
    // name first, then the older names read for compatibility.
    std::string ReadStringOf(std::initializer_list<std::string_view> keys, std::string_view def = {}) const;
    std::int64_t ReadInteger(std::string_view key, std::int64_t def) const;
    // An int-sized value; one out of range gives the default.
    int ReadInt(std::string_view key, int def) const;
    // Non-zero is true.
    bool ReadBool(std::string_view key, bool def) const;
    // One spelling a key accepts, and the value it reads as.
    struct TChoice {
        std::string_view Spelling;
        std::string_view Value;
    };
    // The value of the spelling the key holds, letter case ignored; def
    // when the key is missing or empty. Any other text raises
    // ETabrelayError naming the key, the text and the accepted spellings.
    std::string ReadChoice(std::string_view key, std::span<const TChoice> choices, std::string_view def) const;
    // Entries split at every unquoted "|" (TQuotedList); an empty value gives
    // no entries.
    std::vector<std::string> ReadList(std::string_view key) const;
    // Comma-delimited text; unquoted blanks also separate items.
    std::vector<std::string> ReadCommaText(std::string_view key) const;

    // The stored text to the value: trim, unquote once, decode "{<br>}".
    static std::string DecodeValue(std::string_view stored);
    // Two values that would be saved the same way; IsSame of text that can
    // hold line breaks uses this, because a loaded value has CR LF wherever
    // the edited one may have LF.
    static bool SameSavedValue(std::string_view a, std::string_view b);

private:
    TSessionFileReader(std::shared_ptr<const TIniFile> ini, std::string fileName, std::string section,
                       TValueLimit limit);

    std::string FFileName;
    std::string FSection;
    TValueLimit FLimit;
    // Read with the long limit; a reader of the standard limit reads past it.
    std::shared_ptr<const TIniFile> FIni;
};
