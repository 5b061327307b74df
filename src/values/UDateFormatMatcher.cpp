/*
 * Forwards suggestions and format names to the parser GetParser supplies, giving empty results
 * without one; since IsEnabled and IsDateField both return false here, SuggestFormat yields an
 * empty string unless a derived class overrides them.
 */
#include "values/UDateFormatMatcher.h"

std::string TDateFormatMatcher::SuggestFromSample(const TSampleRows& samples, int column) const
{
    TDateFormatParser* parser = GetParser();
    return parser ? parser->SuggestColumnFormat(samples, column) : std::string();
}

bool TDateFormatMatcher::IsDateField(const std::string&) const
{
    return false;
}

std::string TDateFormatMatcher::SuggestFormat(const std::string& fieldName, int column,
                                              const TSampleRows& samples) const
{
    if (!IsEnabled() || !IsDateField(fieldName) || !GetParser())
        return {};
    return SuggestFromSample(samples, column);
}

TStringList TDateFormatMatcher::GetFormatNames() const
{
    TDateFormatParser* parser = GetParser();
    return parser ? parser->GetFormatNames() : TStringList();
}
