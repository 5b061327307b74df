/*
 * Reads typed values from one section of a session INI file. The file is loaded once into a shared
 * read-only TMyIniFile, and InSection makes readers for other sections that share it without
 * reading the file again. Every typed reader goes through ReadString. ReadString returns the
 * default for an absent key, and otherwise decodes the stored text: trimmed, one pair of matching
 * quotes removed, and "{<br>}" markers turned into CRLF. The integer, bool, choice and list
 * readers then parse that decoded text.
 */
#include "model/USessionFileReader.h"

#include "model/USessionFileWriter.h"
#include "settings/UMyIniFile.h"
#include "util/UExceptions.h"
#include "util/UQuotedList.h"
#include "util/UStrUtils.h"
#include "util/UStringList.h"

#include <limits>

TSessionFileReader::TSessionFileReader(const std::string& fileName, std::string section, TValueLimit limit)
    : FFileName(TIniFile::ExpandFileName(fileName)), FSection(std::move(section)), FLimit(limit)
{
    try {
        FIni = std::make_shared<const TMyIniFile>(FFileName);
    } catch (const EInOutError&) {
        // An unreadable file gives the defaults, like a missing one.
        FIni = std::make_shared<const TMyIniFile>(std::string());
    }
}

TSessionFileReader::TSessionFileReader(std::shared_ptr<const TIniFile> ini, std::string fileName, std::string section,
                                       TValueLimit limit)
    : FFileName(std::move(fileName)), FSection(std::move(section)), FLimit(limit), FIni(std::move(ini))
{
}

TSessionFileReader::~TSessionFileReader() = default;

TSessionFileReader TSessionFileReader::InSection(std::string section, TValueLimit limit) const
{
    // The new reader keeps the same INI object and file name and changes only the section and the
    // limit.
    return TSessionFileReader(FIni, FFileName, std::move(section), limit);
}

std::string TSessionFileReader::DecodeValue(std::string_view stored)
{
    std::string v = Trim(stored);
    // The quotes are removed only when both ends carry the same quote character. For example, '
    // "a{<br>}b"  ' becomes "a\r\nb", while "abc' keeps both marks.
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\''))
        v = v.substr(1, v.size() - 2);
    return ReplaceAll(std::move(v), "{<br>}", "\r\n");
}

bool TSessionFileReader::SameSavedValue(std::string_view a, std::string_view b)
{
    // Two values are the same when their encoded forms match, which is how they would be stored.
    return TSessionFileWriter::EncodeValue(a) == TSessionFileWriter::EncodeValue(b);
}

bool TSessionFileReader::ValueExists(std::string_view key) const
{
    return FIni->ValueExists(FSection, key);
}

std::string TSessionFileReader::ReadString(std::string_view key, std::string_view def) const
{
    if (!ValueExists(key))
        return std::string(def);
    // Long uses the INI object's own ReadString. Any other limit calls the TIniFile version by its
    // qualified name, which bypasses virtual dispatch.
    return DecodeValue(FLimit == TValueLimit::Long ? FIni->ReadString(FSection, key, "")
                                                   : FIni->TIniFile::ReadString(FSection, key, ""));
}

std::string TSessionFileReader::ReadStringOf(std::initializer_list<std::string_view> keys, std::string_view def) const
{
    for (std::string_view key : keys) {
        std::string v = ReadString(key);
        // A key that is present but empty counts like a missing one, and the next key is tried.
        if (!v.empty())
            return v;
    }
    return std::string(def);
}

std::int64_t TSessionFileReader::ReadInteger(std::string_view key, std::int64_t def) const
{
    return StrToIntDef(ReadString(key), def);
}

int TSessionFileReader::ReadInt(std::string_view key, int def) const
{
    std::int64_t v = ReadInteger(key, def);
    // A value outside the range of int gives def instead of wrapping. For example, 3000000000
    // gives def.
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? def : static_cast<int>(v);
}

bool TSessionFileReader::ReadBool(std::string_view key, bool def) const
{
    // Any nonzero integer reads as true, so "2" is true. The default is passed as 1 or 0.
    return ReadInteger(key, def ? 1 : 0) != 0;
}

std::string TSessionFileReader::ReadChoice(std::string_view key, std::span<const TChoice> choices,
                                           std::string_view def) const
{
    const std::string text = ReadString(key);
    // An absent or empty value returns def without checking it against the choices.
    if (text.empty())
        return std::string(def);
    std::string accepted;
    for (const TChoice& c : choices) {
        // Spelling is compared ignoring case, and Value is returned, which may differ from the
        // spelling. Spellings pile up in accepted only while nothing matches, so the error lists
        // all of them.
        if (SameText(c.Spelling, text))
            return std::string(c.Value);
        accepted += (accepted.empty() ? "" : ", ") + std::string(c.Spelling);
    }
    throw ETabrelayError(std::string(key) + "=" + text + " in section [" + FSection + "] of " + FFileName +
                         " is not accepted; the accepted values are " + accepted + " (letter case ignored).");
}

std::vector<std::string> TSessionFileReader::ReadList(std::string_view key) const
{
    // The text is split at '|' by TQuotedList, which handles quoted items.
    return TQuotedList::Split(ReadString(key), '|');
}

std::vector<std::string> TSessionFileReader::ReadCommaText(std::string_view key) const
{
    TStringList list;
    // The text is parsed by TStringList's comma-text rules.
    list.SetCommaText(ReadString(key));
    return list.Items();
}
