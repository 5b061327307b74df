/*
 * Formats statement text for error messages.
 */
#include "engine/UDBWriteExecutor.h"

std::string TDBWriteExecutor::StatementLines(const std::string& sql)
{
    TStringList lines;
    lines.SetText(sql);
    std::string text;
    // Room for the text plus two characters per line for the added CR LF.
    text.reserve(sql.size() + 2 * static_cast<std::size_t>(lines.Count()));
    for (const std::string& line : lines.Items())
        text += line + "\r\n";
    return text;
}
