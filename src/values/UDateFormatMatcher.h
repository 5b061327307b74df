#pragma once

#include "util/UStringList.h"
#include "values/UDateFormatParser.h"

#include <string>

// Suggests date formats for the columns of a destination. The base has no
// parser and suggests nothing; TTableDateFormatMatcher binds one to a table
// structure.
class TDateFormatMatcher {
public:
    virtual ~TDateFormatMatcher() = default;

    virtual TDateFormatParser* GetParser() const { return nullptr; }
    // The parser's format of a sample column; empty without a parser.
    virtual std::string SuggestFromSample(const TSampleRows& samples, int column) const;
    virtual bool IsEnabled() const { return false; }
    virtual bool IsDateField(const std::string& fieldName) const;

    // Empty unless enabled, the field is a date field and there is a parser.
    std::string SuggestFormat(const std::string& fieldName, int column, const TSampleRows& samples) const;
    // The parser's format names; an empty list without a parser.
    TStringList GetFormatNames() const;
};
