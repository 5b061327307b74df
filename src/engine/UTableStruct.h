#pragma once

#include "dac/UFieldType.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One table (or query result) as a transfer sees it: kind, names, columns
// with their types, and for a destination the user's per-column date
// formats and NULL markers and the per-table import mode and update key.
// Owns the date-format parser of its kind and runs the sample detections.
// The lists are plain data that the options fill directly.
class TTableStruct {
public:
    TTableStruct();
    virtual ~TTableStruct();
    TTableStruct(const TTableStruct&) = delete;
    TTableStruct& operator=(const TTableStruct&) = delete;

    // Column name -> date format (generic, translated or "auto detect").
    TStringList DateFormats;
    // Column name -> the text that stands for NULL in that column.
    TStringList NullMarkers;
    // Columns found numeric in the sample (SQL-file output).
    TStringList SampledNumberFields;
    // Column names as the database returned them.
    TStringList FetchedFieldNames;
    // Column name -> database type text ("character varying(20)").
    TStringList FieldDBTypes;
    // Column name -> field type. Exact names: "ID" and "id" may both exist.
    std::map<std::string, TFieldType> FieldTypes;
    // The columns read or written, in writer column order.
    TStringList FieldNames;
    // A destination's source column types, by writer column; a column
    // beyond them, or of ftUnknown, has an untyped source.
    std::vector<TFieldType> SourceFieldTypes;
    std::string SchemaName;
    std::string TableName;
    std::string ImportMode = "Replace";
    std::string UpdateKey;

    void Reset();
    const std::string& GetDBType() const { return FDBType; }
    // A new parser only when the kind changes; the plain parser for "".
    void SetDBType(const std::string& kind);
    TDateFormatParser& GetParser() const { return *FParser; }
    void SetFieldNames(const TStringList& names) { FieldNames = names; }

    // For each of FieldNames: name -> field type name ("ftString").
    TStringList GetFieldTypeNames() const;
    // The column's type, ftUnknown when it has none; an exact name wins
    // over one that differs only in case.
    TFieldType GetFieldType(const std::string& name) const;
    // Raises for a column without a field type.
    bool IsDateField(const std::string& name) const;
    bool HasAutoDetectDateFormat() const;
    // Whether writer column `column` and its source column are typed alike
    // (both dates and times, both numbers or both bytes): its values arrive
    // in their exact form and go in as they are, whatever its date format.
    // A column without a type of its own counts as the source's kind.
    bool TakesTypedValues(int column) const;
    // SourceFieldTypes := the types of the columns the source reads, in order.
    void TakeSourceTypes(const TTableStruct& source);

    // Sample rows give, at position k, the value of FieldNames[k]: callers
    // whose source columns are selected or reordered project them first
    // (ProjectSamples).
    //
    // Replaces every "auto detect" format with the one the sample suggests,
    // unless the sample's layout is not recognised: such a column keeps
    // detecting each value. Other formats are the user's choice and stay. A format entry for a
    // column that is not written is skipped.
    void ReadSourceSample(const TSampleRows& samples);
    // SQL-file output: columns without a format or with "auto detect" get
    // the format detected from the sample; those that are not dates and
    // have no format join SampledNumberFields when the sample is numeric.
    void ReadSourceSampleForToFile(const TSampleRows& samples);

    // Row r of the result holds, at position k, samples[r][columns[k]].
    // Raises when a column lies beyond a row.
    static TSampleRows ProjectSamples(const TSampleRows& samples, const std::vector<int>& columns);
    // At least one value that is neither empty nor "N/A", and each such
    // value a number literal (or "$" and hexadecimal digits).
    static bool IsNumericSampleColumn(const TSampleRows& samples, int column);

private:
    const TFieldType* FindFieldType(const std::string& name) const;
    // The position of `name` in FieldNames, checked against the sample's
    // width `count`; `operation` names the caller in the error text.
    int SampleColumn(const std::string& operation, const std::string& name, int count) const;

    std::string FDBType;
    std::unique_ptr<TDateFormatParser> FParser;
};
