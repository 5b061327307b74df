#pragma once

#include "settings/UIniFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The one way options objects write their keys into a session file. Values
// are encoded so that whatever is written reads back unchanged through
// TSessionFileReader: line breaks become "{<br>}" (a raw one would break the
// file or inject keys), and a value that the reader would trim or unquote
// is wrapped in an extra pair of double quotes. Nothing reaches the disk
// before Commit, which writes the whole file atomically; session files can
// hold passwords, so a new file is created 0600 and an existing one loses
// its group and other permissions.
//
//     TSessionFileWriter w(fileName, section);
//     w.WriteString("SourceTable", SourceTable);
//     w.WriteBool("ShowViews", ShowViews);
//     w.Commit();
class TSessionFileWriter {
public:
    TSessionFileWriter(const std::string& fileName, std::string section);

    void WriteString(std::string_view key, std::string_view value);
    void WriteInteger(std::string_view key, std::int64_t value);
    // "1" or "0".
    void WriteBool(std::string_view key, bool value);
    // Entries joined by "|", quoted where TQuotedList says.
    void WriteList(std::string_view key, const std::vector<std::string>& entries);
    // Comma-delimited text as SelectedItems keeps it (quoted where needed).
    void WriteCommaText(std::string_view key, const std::vector<std::string>& items);

    // Writes the file atomically (raises EInOutError on failure).
    void Commit();

    // The text stored for a value (exposed for tests and for comparisons of
    // "what would be saved").
    static std::string EncodeValue(std::string_view value);

private:
    std::string FSection;
    TIniFile FIni;
};
