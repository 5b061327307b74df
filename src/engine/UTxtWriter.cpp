/*
 * Builds one delimited line per row: BeforeWork fixes the column count and the numeric source
 * columns, opens the file and writes the optional header. For each row, BeginRecord empties FLine,
 * SetValue appends each field and its delimiter, and Write adds CR LF and hands the line to
 * WriteText.
 */
#include "engine/UTxtWriter.h"

void TTxtWriter::BeforeWork()
{
    FColumnCount = FFieldNames.Count();
    FNumberColumns.assign(static_cast<std::size_t>(FSourceFieldNames.Count()), false);
    for (int i = 0; i < FSourceFieldNames.Count(); ++i) {
        const auto type = FSourceFieldTypes.find(FSourceFieldNames[i]);
        FNumberColumns[static_cast<std::size_t>(i)] = type != FSourceFieldTypes.end() && IsNumberType(type->second);
    }
    OpenFile();
    if (!FWriteHeader)
        return;
    FLine.clear();
    // Names are escaped like values, so a name holding a quote keeps the line readable.
    for (int i = 0; i < FColumnCount; ++i)
        AppendField(i, FFieldNames[i], false);
    Write();
}

void TTxtWriter::SetValue(int column, const std::string& text, bool /*isNull*/)
{
    const bool asIs = !FQuoteAll && column >= 0 && static_cast<std::size_t>(column) < FNumberColumns.size() &&
                      FNumberColumns[static_cast<std::size_t>(column)];
    AppendField(column, text, asIs);
}

void TTxtWriter::Write()
{
    FLine += "\r\n";
    WriteText(FLine);
}

void TTxtWriter::AppendField(int column, const std::string& text, bool asIs)
{
    if (asIs)
        FLine += text;
    else
        AppendQuoted(text);
    // The last field takes the delimiter only with TrailingDelimiter: three columns give "a,b,c"
    // or "a,b,c,".
    if (column < FColumnCount - 1 || FTrailingDelimiter)
        FLine += FDelimiter;
}

void TTxtWriter::AppendQuoted(const std::string& text)
{
    FLine += FQuote;
    const bool doubleQuotes = FQuote == "\"";
    // Most values hold nothing to escape: copy them whole.
    const char* special = doubleQuotes ? (FFlattenLineBreaks ? "\"\r\n" : "\"") : (FFlattenLineBreaks ? "\r\n" : "");
    if (*special == '\0' || text.find_first_of(special) == std::string::npos) {
        FLine += text;
        FLine += FQuote;
        return;
    }
    // With flattening on, CR becomes a space and LF is dropped, so "a\r\nb" becomes "a b".
    for (const char c : text) {
        if (c == '"' && doubleQuotes)
            FLine += "\"\"";
        else if (c == '\r' && FFlattenLineBreaks)
            FLine += ' ';
        else if (c != '\n' || !FFlattenLineBreaks)
            FLine += c;
    }
    FLine += FQuote;
}
