#pragma once

#include "util/UStringList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// An ini file held in memory: sections in square brackets, one key=value per
// line, sections and keys compared without regard to ASCII case. Reading
// accepts LF and CR LF; writing uses CR LF and replaces the whole file
// atomically (temporary file and rename), keeping the sections, keys and
// comment lines it did not change in their places.
class TIniFile {
public:
    // Reads the file when it exists; a missing file is an empty ini file.
    // Raises EInOutError when the file exists but cannot be read.
    explicit TIniFile(std::string fileName);
    virtual ~TIniFile() = default;

    const std::string& FileName() const { return FFileName; }

    virtual std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    std::int64_t ReadInteger(std::string_view section, std::string_view key, std::int64_t def) const;
    // "1"/"0" as written by WriteBool; any integer reads as non-zero = true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Values are single lines: a key, section or value that would break the
    // line structure raises instead of corrupting the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    TStringList ReadSections() const;
    // The keys of a section in file order.
    TStringList ReadSection(std::string_view section) const;
    // The key=value lines of a section in file order.
    TStringList ReadSectionValues(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Permission bits for a file this object creates (an existing file keeps
    // its own); files that hold passwords use 0600.
    void SetCreateMode(mode_t mode) { FCreateMode = mode; }
    // Writes the whole file atomically. Raises EInOutError on failure.
    void UpdateFile() const;

    // The absolute, normalised form of a file name, as files are read and
    // written by full path.
    static std::string ExpandFileName(const std::string& fileName);
    // An existing file keeps its permissions through UpdateFile; one that
    // other users can read must not receive a password, so files that hold
    // passwords lose their group and other bits before they are written.
    static void NarrowToOwner(const std::string& fileName);

private:
    struct TEntry {
        std::string Key;   // empty for a comment or blank line
        std::string Value; // the value, or the whole comment line
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };

    const TSection* FindSection(std::string_view section) const;
    TSection* FindSection(std::string_view section);
    const TEntry* FindEntry(std::string_view section, std::string_view key) const;
    void Parse(std::string_view text);

    std::string FFileName;
    mode_t FCreateMode = 0644;
    // Lines before the first section are kept but never read as keys.
    std::vector<std::string> FPreamble;
    std::vector<TSection> FSections;
};
