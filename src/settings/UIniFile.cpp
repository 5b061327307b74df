/*
 * Parses the file into a preamble and ordered sections of entries; an entry with an empty key
 * keeps a comment, blank or malformed line verbatim. Reads and writes go through FindSection and
 * FindEntry, which take the first case-insensitive match. UpdateFile writes the preamble and
 * sections back in order with CR LF, keeping the existing file's permission bits.
 */
#include "settings/UIniFile.h"

#include "util/UExceptions.h"
#include "util/UFileIO.h"
#include "util/UStrUtils.h"

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace {

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName))
{
    if (auto text = ReadFileBytes(FFileName))
        Parse(*text);
}

void TIniFile::Parse(std::string_view text)
{
    // A UTF-8 byte-order mark is dropped so it cannot stick to the first section or key name.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    TStringList lines;
    lines.SetText(text);
    for (const std::string& raw : lines.Items()) {
        std::string line = Trim(raw);
        // The bracket test runs on the trimmed line, so indented headers count; the name is
        // trimmed too, so "[ A ]" names section A.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            FSections.push_back({Trim(std::string_view(line).substr(1, line.size() - 2)), {}});
            continue;
        }
        // The key split uses the raw line, so a value keeps its own leading and trailing spaces;
        // only the key is trimmed.
        std::size_t eq = raw.find('=');
        // Lines starting with ';' and lines whose text before '=' is blank are kept as comment
        // entries rather than keys.
        bool isKey = eq != std::string::npos && !line.starts_with(';') && !Trim(raw.substr(0, eq)).empty();
        if (FSections.empty()) {
            FPreamble.push_back(raw);
        } else if (isKey) {
            FSections.back().Entries.push_back({Trim(raw.substr(0, eq)), raw.substr(eq + 1)});
        } else {
            FSections.back().Entries.push_back({"", raw});
        }
    }
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const
{
    for (const TSection& s : FSections)
        if (SameText(s.Name, section))
            return &s;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(std::string_view section)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

const TIniFile::TEntry* TIniFile::FindEntry(std::string_view section, std::string_view key) const
{
    const TSection* s = FindSection(section);
    if (!s)
        return nullptr;
    // Comment entries have empty keys and are skipped, so an empty key never matches one.
    for (const TEntry& e : s->Entries)
        if (!e.Key.empty() && SameText(e.Key, key))
            return &e;
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const
{
    const TEntry* e = FindEntry(section, key);
    return e ? e->Value : std::string(def);
}

std::int64_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int64_t def) const
{
    return StrToIntDef(ReadString(section, key, ""), def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string k = Trim(key);
    std::string sec = Trim(section);
    // The checks run on the untrimmed names, so a line break or ']' anywhere is refused even where
    // trimming would have dropped it; the trimmed forms are what get stored.
    if (sec.empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos)
        throw ETabrelayError("Invalid ini section name \"" + std::string(section) + "\" in " + FFileName);
    if (k.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos || k.starts_with(';') ||
        k.starts_with('['))
        throw ETabrelayError("Invalid ini key name \"" + std::string(key) + "\" in section [" + sec + "] of " +
                             FFileName);
    if (HasLineBreak(value))
        throw ETabrelayError("A line break cannot be stored in the ini value [" + sec + "] " + k + " of " + FFileName);
    TSection* s = FindSection(sec);
    if (!s) {
        FSections.push_back({sec, {}});
        s = &FSections.back();
    }
    // An existing key is updated in place, keeping its position and the spelling of its name.
    for (TEntry& e : s->Entries) {
        if (!e.Key.empty() && SameText(e.Key, k)) {
            e.Value = value;
            return;
        }
    }
    // New keys go after the last key, before trailing blank lines of the section.
    auto pos = s->Entries.end();
    // E.g. entries a=1, blank, blank: pos moves back over both blanks and the new key lands right
    // after a=1; a comment line stops the walk.
    while (pos != s->Entries.begin() && std::prev(pos)->Key.empty() && Trim(std::prev(pos)->Value).empty())
        --pos;
    s->Entries.insert(pos, {k, std::string(value)});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindEntry(section, key) != nullptr;
}

TStringList TIniFile::ReadSections() const
{
    TStringList r;
    for (const TSection& s : FSections)
        r.Add(s.Name);
    return r;
}

TStringList TIniFile::ReadSection(std::string_view section) const
{
    TStringList r;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            if (!e.Key.empty())
                r.Add(e.Key);
    return r;
}

TStringList TIniFile::ReadSectionValues(std::string_view section) const
{
    TStringList r;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            if (!e.Key.empty())
                r.Add(e.Key + "=" + e.Value);
    return r;
}

void TIniFile::EraseSection(std::string_view section)
{
    // Removes every section of that name, not just the first one that lookups use.
    std::erase_if(FSections, [&](const TSection& s) { return SameText(s.Name, section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    // Only the first matching section is searched, but every entry of that key in it is removed.
    if (TSection* s = FindSection(section))
        std::erase_if(s->Entries, [&](const TEntry& e) { return !e.Key.empty() && SameText(e.Key, key); });
}

void TIniFile::UpdateFile() const
{
    std::string text;
    for (const std::string& line : FPreamble)
        text += line + "\r\n";
    for (const TSection& s : FSections) {
        text += "[" + s.Name + "]\r\n";
        for (const TEntry& e : s.Entries)
            text += e.Key.empty() ? e.Value + "\r\n" : e.Key + "=" + e.Value + "\r\n";
    }

    // FCreateMode applies only when stat fails, as for a file not yet created; otherwise the
    // current file's permission and special bits are kept.
    mode_t mode = FCreateMode;
    struct stat st {};
    if (::stat(FFileName.c_str(), &st) == 0)
        mode = st.st_mode & 07777;

    WriteFileAtomically(FFileName, text, mode);
}

std::string TIniFile::ExpandFileName(const std::string& fileName)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(fileName, ec);
    return ec ? fileName : p.lexically_normal().string();
}

void TIniFile::NarrowToOwner(const std::string& fileName)
{
    struct stat st {};
    // Only acts when group or other bits are set: e.g. mode 0644 becomes 0600. The mask 07700
    // keeps the owner bits and the setuid, setgid and sticky bits.
    if (::stat(fileName.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        ::chmod(fileName.c_str(), st.st_mode & 07700);
}
