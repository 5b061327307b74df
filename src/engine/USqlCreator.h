#pragma once

#include "dac/UFieldType.h"
#include "dac/USqlLexer.h"
#include "db/UDBHelper.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h"
#include "values/UNumberFormatParser.h"
#include "values/URegionalSettings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDBHelper;
class TTableStruct;

// Turns one destination table structure into the SQL that writes its rows
// (insert, update or upsert by import mode, plus the statements that empty
// the table), names one parameter per column, and converts values on the
// row path: NULL words and markers, zero dates, dates through the
// structure's parser, numbers in a format fixed per column by its first
// value. For SQL-file output it puts literals in place of parameters.
//
// The column-indexed operations read what Prepare() (inside GetSql())
// cached, so they cost no name lookups per value.
class TSqlCreator {
public:
    explicit TSqlCreator(const TRegionalSettings& settings = TRegionalSettings::Current());
    virtual ~TSqlCreator();
    TSqlCreator(const TSqlCreator&) = delete;
    TSqlCreator& operator=(const TSqlCreator&) = delete;

    // Binds the structure (borrowed) and creates the helper of its kind.
    void SetTableStruct(TTableStruct* tableStruct);
    TTableStruct* GetTableStruct() const { return FStruct; }
    // SQL-file output: the structure detects date and number columns from
    // the sample.
    void ReadSourceSampleForToFile(const TSampleRows& samples);
    // SQL-file output: the source columns of the number class.
    void SetNumberFieldTypes(const std::map<std::string, TFieldType>& typeMap);

    void Prepare();
    // Raises for "Update" or "Upsert" without a key column among the
    // written columns: such a statement would rewrite every row.
    std::string GetSql();
    std::string GetTruncateSql() const;
    std::string GetDeleteSql() const;
    std::string GetQualifiedTableName() const;
    // The quoted column names in writer column order, separated by commas.
    std::string GetColumnList() const;
    // Whether every column receives its parameter as it is, through no
    // conversion in the statement (after Prepare()).
    bool HasPlainValues() const;

    const TStringList& ParamNames() const { return FParamNames; }
    const TStringList& ValueExprs() const { return FValueExprs; }
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    const std::string& ParamName(int column) const;
    // ftUnknown when the structure has no type for the column.
    TFieldType FieldType(int column) const;
    bool IsDateField(const std::string& name) const { return FDateFields.IndexOf(name) >= 0; }
    bool IsNumberField(const std::string& name) const { return FNumberFields.IndexOf(name) >= 0; }
    bool IsLobField(const std::string& name) const { return FLobFields.IndexOf(name) >= 0; }
    bool HasLobFields() const { return !FLobFields.Empty(); }
    bool HasFieldDBType(const std::string& typeText) const;

    // The structure's NULL marker of the column equals the value, ignoring case.
    bool IsNullMarker(const std::string& columnName, const std::string& value) const;
    bool IsNullMarker(int column, const std::string& value) const;
    // Empty, "-", "--", "null", "N/A" (any case) or one of the zero dates.
    static bool IsNullOrZeroDate(std::string_view value);
    // Whether the texts "null" and "(null)" and the zero dates mean NULL
    // (the run settings' NullWords).
    bool NullWords = false;
    // The date texts stored as NULL: empty ones, and under NullWords those
    // of IsNullOrZeroDate.
    bool IsNullDate(std::string_view value) const { return NullWords ? IsNullOrZeroDate(value) : value.empty(); }
    // "null" or "(null)" under NullWords.
    bool IsNullWordValue(std::string_view value) const { return NullWords && IsNullWord(value); }
    // Whether the column takes its source's typed values as they are
    // (TTableStruct::TakesTypedValues), after Prepare().
    bool TakesTypedValues(int column) const { return Column(column).Typed; }
    // The value normalised by the structure's parser under the column's format.
    std::string ParseDateValue(const std::string& columnName, const std::string& value);
    std::string ParseDateValue(int column, const std::string& value);
    // Which values ParseDateValue gives back as they are in the column.
    TDateFormatParser::TKeptValues KeptDateValues(int column);
    // The value as a plain number; the column's format is decided by the
    // first value that reaches here after Prepare().
    std::string ParseNumber(int column, const std::string& value, std::string_view kind);
    // Whether the column's format is decided, and is the one that gives a
    // plain number (digits, a "-", a ".") back from ParseNumber as it is.
    bool KeepsPlainNumbers(int column) const { return Column(column).NumberFormat == TNumberFormat::nfNormal; }

    // SQL-file output: the statement with the column's parameter replaced by
    // the value as a literal. Only whole parameter references in code are
    // replaced: literals filled before, quoted names and longer parameters
    // that merely begin with the same text stay as they are.
    // A value from a typed source column of its own kind goes in as it is:
    // a date as its text, a number with its sign (and "NaN" or "Infinity"
    // quoted), bytes as a bytea literal. NULL is `isNull`, the column's NULL
    // marker, and under NullWords the NULL words and zero dates.
    virtual std::string SubstituteLiteral(const std::string& sqlText, int column, const std::string& value,
                                          bool isNull = false);

private:
    enum class TColumnClass { Other, Date, Number, Lob };
    // What Prepare() knows of one column, in writer column order.
    struct TColumn {
        std::string Name;
        std::string ParamRef; // ":" + parameter name
        TFieldType Type = TFieldType::ftUnknown;
        TColumnClass Class = TColumnClass::Other;
        std::string DateFormat;
        bool HasNullMarker = false;
        std::string NullMarker;
        TNumberFormat NumberFormat = TNumberFormat::nfUndefined;
        bool Typed = false;
        TFieldType SourceType = TFieldType::ftUnknown;
        // Where ParamRef starts inside the value expression.
        std::size_t ParamRefOffset = 0;
    };

    TTableStruct& Struct() const;
    const TColumn& Column(int column) const;
    void BuildParamNames();
    void ClassifyColumns();
    std::string BuildValueExpr(const TColumn& column, const std::string& dbType);
    std::string BuildInsertSql() const;
    std::string BuildUpdateSql(int key) const;
    // The position of the update key among the columns; raises when there is none.
    int RequireUpdateKey() const;

    // `wholeExpr` is set when the literal stands for the whole value
    // expression (NULL, the now keyword) rather than the parameter alone.
    std::string DateLiteral(int column, const std::string& value, bool& wholeExpr);
    std::string BooleanLiteral(int column, const std::string& value);
    std::string NumberLiteral(int column, const std::string& value);
    std::string StringLiteral(const std::string& value) const;
    std::string TypedLiteral(const TColumn& column, const std::string& value) const;
    // Replaces every whole reference to the column's parameter (or, with
    // `wholeExpr`, its whole value expression) in code by `literal`.
    std::string ReplaceParam(const std::string& sqlText, const TColumn& column, int index, const std::string& literal,
                             bool wholeExpr) const;

    TTableStruct* FStruct = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
    TNumberFormatParser FNumberParser;
    TSqlDialect FDialect = TSqlDialect::PostgreSQL;
    bool FIsPostgres = false;

    TStringList FParamNames;
    TStringList FValueExprs;
    TStringList FDateFields;
    TStringList FNumberFields;
    TStringList FLobFields;
    TStringList FExternalNumberFields;
    std::vector<TColumn> FColumns;
};
