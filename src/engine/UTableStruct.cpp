#include "engine/UTableStruct.h"

#include "db/UDBKinds.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"
#include "values/UDateFormatDetector.h"
#include "values/UValueText.h"

namespace {

// The position of `name` in `list`: the exact name first, so that columns
// differing only in case stay apart, else without regard to case.
int IndexOfColumn(const TStringList& list, const std::string& name)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == name)
            return i;
    return list.IndexOf(name);
}

std::unique_ptr<TDateFormatParser> NewDateFormatParser(const std::string& kind)
{
    if (kind.empty())
        return std::make_unique<TDateFormatParser>();
    return TDBKinds::Of(kind, "DateFormatParser").NewDateFormatParser();
}

} // namespace

TTableStruct::TTableStruct() : FParser(std::make_unique<TDateFormatParser>()) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::Reset()
{
    SchemaName.clear();
    TableName.clear();
    UpdateKey.clear();
    ImportMode = "Replace";
    DateFormats.Clear();
    NullMarkers.Clear();
    SampledNumberFields.Clear();
    FetchedFieldNames.Clear();
    FieldDBTypes.Clear();
    FieldNames.Clear();
    FieldTypes.clear();
    SourceFieldTypes.clear();
}

void TTableStruct::SetDBType(const std::string& kind)
{
    if (kind == FDBType)
        return;
    // Created before FDBType changes, so a kind without a parser leaves the
    // structure as it was.
    FParser = NewDateFormatParser(kind);
    FDBType = kind;
}

TStringList TTableStruct::GetFieldTypeNames() const
{
    TStringList r;
    for (const std::string& name : FieldNames.Items())
        r.Add(name + "=" + FieldTypeName(GetFieldType(name)));
    return r;
}

const TFieldType* TTableStruct::FindFieldType(const std::string& name) const
{
    if (auto it = FieldTypes.find(name); it != FieldTypes.end())
        return &it->second;
    for (const auto& [key, type] : FieldTypes)
        if (SameText(key, name))
            return &type;
    return nullptr;
}

TFieldType TTableStruct::GetFieldType(const std::string& name) const
{
    const TFieldType* t = FindFieldType(name);
    return t ? *t : TFieldType::ftUnknown;
}

bool TTableStruct::IsDateField(const std::string& name) const
{
    const TFieldType* t = FindFieldType(name);
    if (!t)
        throw ETabrelayError("TTableStruct.IsDateField, no field type for " + name);
    return IsDateTimeType(*t);
}

bool TTableStruct::HasAutoDetectDateFormat() const
{
    for (int i = 0; i < DateFormats.Count(); ++i)
        if (TDateFormatParser::IsAutoDetect(DateFormats.ValueFromIndex(i)))
            return true;
    return false;
}

bool TTableStruct::TakesTypedValues(int column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= SourceFieldTypes.size() || column >= FieldNames.Count())
        return false;
    const TFieldType source = SourceFieldTypes[static_cast<std::size_t>(column)];
    const TFieldType own = GetFieldType(FieldNames[column]);
    for (bool (*kind)(TFieldType) : {&IsDateTimeType, &IsNumberType, &IsBytesType})
        if (kind(source))
            return own == TFieldType::ftUnknown || kind(own);
    return false;
}

void TTableStruct::TakeSourceTypes(const TTableStruct& source)
{
    SourceFieldTypes.clear();
    // Without a column selection the reader gives every fetched column.
    const TStringList& names = source.FieldNames.Empty() ? source.FetchedFieldNames : source.FieldNames;
    for (const std::string& name : names.Items())
        SourceFieldTypes.push_back(source.GetFieldType(name));
}

int TTableStruct::SampleColumn(const std::string& operation, const std::string& name, int count) const
{
    const int k = IndexOfColumn(FieldNames, name);
    if (k > count - 1)
        throw ETabrelayError("TTableStruct." + operation + ", FieldName: " + name + " FieldIndex: " +
                             std::to_string(k) + " > " + " Source Column Count: " + std::to_string(count) + " - 1");
    return k;
}

void TTableStruct::ReadSourceSample(const TSampleRows& samples)
{
    if (DateFormats.Empty() || samples.empty())
        return;
    const int count = static_cast<int>(samples.front().size());
    for (int i = 0; i < DateFormats.Count(); ++i) {
        if (!TDateFormatParser::IsAutoDetect(DateFormats.ValueFromIndex(i)))
            continue;
        const std::string name = DateFormats.Names(i);
        const int k = SampleColumn("ReadSourceSample", name, count);
        if (k < 0)
            continue; // a format for a column that is not written
        // A typed value needs no format: a sample's layout would only cut it.
        if (TakesTypedValues(k))
            continue;
        // A sample the detector does not recognise (five fraction digits, an
        // offset with minutes) keeps each value's own detection: the default
        // layout would cut the parts it does not name from every row.
        if (UpperCase(FParser->DetectColumnFormat(samples, k)) == UpperCase(TDateFormatDetector::CannotDetect))
            continue;
        DateFormats[i] = name + "=" + FParser->SuggestColumnFormat(samples, k);
    }
}

void TTableStruct::ReadSourceSampleForToFile(const TSampleRows& samples)
{
    if (samples.empty())
        return;
    SampledNumberFields.Clear();
    const int count = static_cast<int>(samples.front().size());
    for (int i = 0; i < FieldNames.Count(); ++i) {
        const std::string& name = FieldNames[i];
        const int k = SampleColumn("ReadSourceSampleForToFile", name, count);
        const int entry = DateFormats.IndexOfName(name);
        const std::string given = entry >= 0 ? Trim(DateFormats.ValueFromIndex(entry)) : std::string();
        const bool autoDetect = TDateFormatParser::IsAutoDetect(given);
        // An explicit format is the user's decision, whatever the sample
        // holds; a typed value needs none.
        if ((!given.empty() && !autoDetect) || TakesTypedValues(i))
            continue;

        const std::string f = FParser->DetectColumnFormat(samples, k);
        const std::string upper = UpperCase(f);
        if (upper != "CANNOT DETECT" && upper.find("EXCEL") == std::string::npos && upper != "YYYYMM" &&
            upper != "YYMMDD") {
            DateFormats.SetValue(name, FParser->TranslateFormat(f));
            continue;
        }
        // A column the user called a date stays one, with values detected
        // one by one.
        if (autoDetect)
            continue;
        if (entry >= 0)
            DateFormats.Delete(entry); // an empty format would make it a date column
        if (IsNumericSampleColumn(samples, k))
            SampledNumberFields.Add(name);
    }
}

TSampleRows TTableStruct::ProjectSamples(const TSampleRows& samples, const std::vector<int>& columns)
{
    TSampleRows r;
    r.reserve(samples.size());
    for (const auto& row : samples) {
        std::vector<std::string> projected;
        projected.reserve(columns.size());
        for (int c : columns) {
            if (c < 0 || static_cast<std::size_t>(c) >= row.size())
                throw ETabrelayError("TTableStruct.ProjectSamples, column " + std::to_string(c) +
                                     " is beyond the sample's " + std::to_string(row.size()) + " columns");
            projected.push_back(row[static_cast<std::size_t>(c)]);
        }
        r.push_back(std::move(projected));
    }
    return r;
}

bool TTableStruct::IsNumericSampleColumn(const TSampleRows& samples, int column)
{
    bool any = false;
    for (const auto& row : samples) {
        if (column < 0 || static_cast<std::size_t>(column) >= row.size())
            return false;
        const std::string& v = row[static_cast<std::size_t>(column)];
        if (v.empty() || SameText(v, "N/A"))
            continue;
        if (!IsNumberLiteral(v, true))
            return false;
        any = true;
    }
    return any;
}
