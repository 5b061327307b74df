#include "model/USessionFileReader.h"

#include "model/USessionFileWriter.h"
#include "settings/UMyIniFile.h"
#include "util/UExceptions.h"
#include "util/UQuotedList.h"
#include "util/UStrUtils.h"
#include "util/UStringList.h"

#include <limits>

TSessionFileReader::TSessionFileReader(const std::string& fileName, std::string section, TValueLimit limit)
    : FFileName(TIniFile::ExpandFileName(fileName)), FSection(std::move(section))
{
    const std::string& path = FFileName;
    try {
        if (limit == TValueLimit::Long)
            FIni = std::make_unique<TMyIniFile>(path);
        else
            FIni = std::make_unique<TIniFile>(path);
    } catch (const EInOutError&) {
        // An unreadable file gives the defaults, like a missing one.
        FIni = std::make_unique<TIniFile>(std::string());
    }
}

TSessionFileReader::~TSessionFileReader() = default;

std::string TSessionFileReader::DecodeValue(std::string_view stored)
{
    std::string v = Trim(stored);
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\''))
        v = v.substr(1, v.size() - 2);
    return ReplaceAll(std::move(v), "{<br>}", "\r\n");
}

bool TSessionFileReader::SameSavedValue(std::string_view a, std::string_view b)
{
    return TSessionFileWriter::EncodeValue(a) == TSessionFileWriter::EncodeValue(b);
}

bool TSessionFileReader::ValueExists(std::string_view key) const
{
    return FIni->ValueExists(FSection, key);
}

std::string TSessionFileReader::ReadString(std::string_view key, std::string_view def) const
{
    return ValueExists(key) ? DecodeValue(FIni->ReadString(FSection, key, "")) : std::string(def);
}

std::string TSessionFileReader::ReadStringOf(std::initializer_list<std::string_view> keys, std::string_view def) const
{
    for (std::string_view key : keys) {
        std::string v = ReadString(key);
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
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? def : static_cast<int>(v);
}

bool TSessionFileReader::ReadBool(std::string_view key, bool def) const
{
    return ReadInteger(key, def ? 1 : 0) != 0;
}

std::string TSessionFileReader::ReadChoice(std::string_view key, std::span<const TChoice> choices,
                                           std::string_view def) const
{
    const std::string text = ReadString(key);
    if (text.empty())
        return std::string(def);
    std::string accepted;
    for (const TChoice& c : choices) {
        if (SameText(c.Spelling, text))
            return std::string(c.Value);
        accepted += (accepted.empty() ? "" : ", ") + std::string(c.Spelling);
    }
    throw ETabrelayError(std::string(key) + "=" + text + " in section [" + FSection + "] of " + FFileName +
                         " is not accepted; the accepted values are " + accepted + " (letter case ignored).");
}

std::vector<std::string> TSessionFileReader::ReadList(std::string_view key) const
{
    return TQuotedList::Split(ReadString(key), '|');
}

std::vector<std::string> TSessionFileReader::ReadCommaText(std::string_view key) const
{
    TStringList list;
    list.SetCommaText(ReadString(key));
    return list.Items();
}
