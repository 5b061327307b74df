#pragma once

#include "dac/UFieldType.h"
#include "values/UDateFormatMatcher.h"

#include <functional>
#include <string>

// A date-format matcher bound to one table structure. The structure is
// reached through two functions rather than held, so that its current
// parser (replaced when its database kind changes) and its current field
// types are the ones asked.
class TTableDateFormatMatcher : public TDateFormatMatcher {
public:
    using TParserSource = std::function<TDateFormatParser*()>;
    // The field type of a column; ftUnknown for a column without one.
    using TFieldTypeSource = std::function<TFieldType(const std::string& fieldName)>;

    TTableDateFormatMatcher(TParserSource parser, TFieldTypeSource fieldType);

    TDateFormatParser* GetParser() const override;
    bool IsEnabled() const override { return true; }
    // Date, time, date-time, timestamp and timestamp with offset.
    bool IsDateField(const std::string& fieldName) const override;

private:
    TParserSource FParser;
    TFieldTypeSource FFieldType;
};
