/*
 * Turns values into stored text that TSessionFileReader reads back unchanged, and keeps them in
 * one TIniFile for a single section until Commit writes the file. String-like values (text, lists,
 * comma text, booleans as "1"/"0") go through EncodeValue first; integers go to TIniFile as they
 * are.
 */
#include "model/USessionFileWriter.h"

#include "util/UQuotedList.h"
#include "util/UStrUtils.h"
#include "util/UStringList.h"

namespace {

// Mirrors the reader, which trims characters up to U+0020 and removes one
// pair of matching quotes.
bool ReaderWouldAlter(std::string_view v)
{
    if (v.empty())
        return false;
    // A value that starts or ends with a blank or control character, e.g. " a", would lose it to
    // the reader's trim, so it needs quotes.
    if (static_cast<unsigned char>(v.front()) <= ' ' || static_cast<unsigned char>(v.back()) <= ' ')
        return true;
    // Quotes only when both ends hold the same quote character, e.g. "'x'", because the reader
    // strips only such a matching pair.
    return v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'');
}

} // namespace

TSessionFileWriter::TSessionFileWriter(const std::string& fileName, std::string section)
    : FSection(std::move(section)), FIni(TIniFile::ExpandFileName(fileName))
{
    FIni.SetCreateMode(0600);
}

std::string TSessionFileWriter::EncodeValue(std::string_view value)
{
    std::string s(value);
    // CR LF is replaced first so that it becomes one marker, not two; a lone CR or LF then becomes
    // one marker each.
    s = ReplaceAll(std::move(s), "\r\n", "{<br>}");
    s = ReplaceAll(std::move(s), "\r", "{<br>}");
    s = ReplaceAll(std::move(s), "\n", "{<br>}");
    // The added pair is the one the reader strips: " a" is stored as "\" a\"" and reads back as "
    // a".
    return ReaderWouldAlter(s) ? "\"" + s + "\"" : s;
}

void TSessionFileWriter::WriteString(std::string_view key, std::string_view value)
{
    FIni.WriteString(FSection, key, EncodeValue(value));
}

void TSessionFileWriter::WriteInteger(std::string_view key, std::int64_t value)
{
    FIni.WriteInteger(FSection, key, value);
}

void TSessionFileWriter::WriteBool(std::string_view key, bool value)
{
    FIni.WriteString(FSection, key, value ? "1" : "0");
}

void TSessionFileWriter::WriteList(std::string_view key, const std::vector<std::string>& entries)
{
    WriteString(key, TQuotedList::Join(entries, '|'));
}

void TSessionFileWriter::WriteCommaText(std::string_view key, const std::vector<std::string>& items)
{
    WriteString(key, TStringList(items).CommaText());
}

void TSessionFileWriter::Commit()
{
    // The file's permissions are narrowed to its owner before UpdateFile writes the buffered keys.
    TIniFile::NarrowToOwner(FIni.FileName());
    FIni.UpdateFile();
}
