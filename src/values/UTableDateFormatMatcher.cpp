/*
 * Answers the matcher's questions through the two functions given at construction; when a function
 * is empty, the answers are no parser and not a date field.
 */
#include "values/UTableDateFormatMatcher.h"

TTableDateFormatMatcher::TTableDateFormatMatcher(TParserSource parser, TFieldTypeSource fieldType)
    : FParser(std::move(parser)), FFieldType(std::move(fieldType))
{
}

TDateFormatParser* TTableDateFormatMatcher::GetParser() const
{
    return FParser ? FParser() : nullptr;
}

bool TTableDateFormatMatcher::IsDateField(const std::string& fieldName) const
{
    return FFieldType && IsDateTimeType(FFieldType(fieldName));
}
