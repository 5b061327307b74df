/*
 * Keeps a destination item's fields in three string lists: the names in order, and the formats and
 * NULL markers keyed by field name, so a field with neither has no entry there. Index lookups go
 * through the name. PrepareConvert runs Refresh before the subclass picks the writer.
 */
#include "model/UDestOptions.h"

#include "values/UDateFormatMatcher.h"

TDestOptions::TDestOptions() = default;

TDestOptions::~TDestOptions() = default;

bool TDestOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TDestOptions*>(&other);
    // Only the field lists are compared; the run flags and the current writer are left out.
    return o && FFieldNames == o->FFieldNames && FFormats == o->FFormats && FNullMarkers == o->FNullMarkers;
}

void TDestOptions::PrepareConvert()
{
    Refresh();
    SelectWriter();
}

void TDestOptions::ClearFields()
{
    FFieldNames.Clear();
    FFormats.Clear();
    FNullMarkers.Clear();
}

void TDestOptions::AddField(const TDestItemInfo& info)
{
    FFieldNames.Add(info.FieldName);
    // Empty texts are not stored, so the keyed lists hold only fields that have a value.
    if (!info.Format.empty())
        FFormats.SetValue(info.FieldName, info.Format);
    if (!info.NullIf.empty())
        FNullMarkers.SetValue(info.FieldName, info.NullIf);
}

void TDestOptions::AddFieldAutoFormat(const TDestItemInfo& info)
{
    FFieldNames.Add(info.FieldName);
    const TDateFormatMatcher* matcher = DateMatcher();
    // Without a matcher, or for a field the matcher does not call a date, the format is dropped,
    // even an "auto detect" one.
    if (!info.FieldName.empty() && !info.Format.empty() && matcher && matcher->IsDateField(info.FieldName))
        FFormats.SetValue(info.FieldName, info.Format);
    if (!info.NullIf.empty())
        FNullMarkers.SetValue(info.FieldName, info.NullIf);
}

std::string TDestOptions::SuggestFormat(const std::string& fieldName, int column, const TSampleRows& samples) const
{
    const TDateFormatMatcher* matcher = DateMatcher();
    return matcher ? matcher->SuggestFormat(fieldName, column, samples) : std::string();
}

TStringList TDestOptions::FormatNames() const
{
    const TDateFormatMatcher* matcher = DateMatcher();
    return matcher ? matcher->GetFormatNames() : TStringList();
}

std::string TDestOptions::FieldName(int i) const
{
    // An index out of range, such as -1 or FieldCount(), gives an empty name instead of reading
    // the list.
    return i >= 0 && i < FFieldNames.Count() ? FFieldNames[i] : std::string();
}

std::string TDestOptions::FieldFormat(int i) const
{
    return FFormats.Values(FieldName(i));
}

std::string TDestOptions::FieldNullIf(int i) const
{
    return FNullMarkers.Values(FieldName(i));
}
