#pragma once

#include "engine/UFlatFileWriter.h"

#include <string>
#include <vector>

// Delimited text: one line per row, ended by CR LF; values quoted (inner
// double quotes doubled) unless QuoteAll is off and the source column is a
// number; line breaks inside values flattened so that a row stays one line.
class TTxtWriter : public TFlatFileWriter {
public:
    std::string ClassName() const override { return "TTxtWriter"; }

    void SetDelimiter(const std::string& delimiter) { FDelimiter = delimiter; }
    // One character; an empty text writes values unquoted.
    void SetQuote(const std::string& quote) { FQuote = quote; }
    void SetWriteHeader(bool value) { FWriteHeader = value; }
    void SetTrailingDelimiter(bool value) { FTrailingDelimiter = value; }
    void SetQuoteAll(bool value) { FQuoteAll = value; }
    void SetFlattenLineBreaks(bool value) { FFlattenLineBreaks = value; }
    bool WriteHeader() const { return FWriteHeader; }
    const std::string& Line() const { return FLine; }

    // Opens the file; with WriteHeader the quoted column names as the first line.
    void BeforeWork() override;
    void BeginRecord() override { FLine.clear(); }
    // A NULL is written as empty text.
    void SetValue(int column, const std::string& text, bool isNull = false) override;
    void Write() override;

private:
    void AppendField(int column, const std::string& text, bool asIs);
    void AppendQuoted(const std::string& text);

    std::string FLine;
    std::string FDelimiter;
    std::string FQuote;
    bool FWriteHeader = false;
    bool FTrailingDelimiter = false;
    bool FQuoteAll = true;
    bool FFlattenLineBreaks = true;
    // Fixed at BeforeWork so that rows need no name lookups.
    int FColumnCount = 0;
    std::vector<bool> FNumberColumns;
};
