#pragma once

#include "dac/UFieldType.h"
#include "engine/UDBWriteExecutor.h"
#include "values/UDateFormatParser.h"

#include <memory>
#include <string>
#include <vector>

class TDBHelper;
class TParam;

// The one-row-at-a-time strategy: one parameterised statement, prepared once
// per unit (unless the table has large-object columns), executed once per
// row, each value converted by its column's type. Parameters and the way
// each column is bound are fixed in Init, so a row costs no name lookups.
class TOneByOneExecutor : public TDBWriteExecutor {
public:
    TOneByOneExecutor();
    ~TOneByOneExecutor() override;
    std::string ClassName() const override { return "TOneByOneExecutor"; }

    // Only a failure of a row up to this index writes its date values to the error log.
    static constexpr int RowLogLastRow = 20;

    void SetQuery(TQuery* query) override;
    void Init() override;
    void Finish() override;
    void SetValue(int rowIndex, int column, const std::string& text, bool isNull) override;
    void ExecuteRow(int rowIndex) override;

    int CurrentRow() const { return FCurrentRow; }
    const std::string& RowLog() const { return FRowLog; }
    bool UseUnicode() const { return FUseUnicode; }

protected:
    // The error text of a row that the database refused with `message`;
    // writes the row's date values to the error log when it is one of the
    // first rows.
    std::string RowFailure(int rowIndex, const std::string& message);

    // The row's date values for the error log; the rows a failure may log.
    std::string FRowLog;
    std::vector<TParam*> FParams;
    // Each column's type, in the order of FParams.
    std::vector<TFieldType> FFieldTypes;

private:
    // How a column's text becomes a parameter value, decided once per unit.
    // Exact: a number from a typed source column, whose text is exact as it is.
    enum class TBindKind { Text, LobText, Bytes, Integer, Boolean, Decimal, Date, Exact };
    static TBindKind BindKindOf(TFieldType type);

    void BindValue(int column, const std::string& text);
    // Trimmed; the inner text of "(...)"; empty when it is a NULL text.
    static std::string NumberText(const std::string& text);
    bool UseTransactions() const;

    std::unique_ptr<TDBHelper> FHelper;
    int FCurrentRow = 0;
    bool FUseUnicode = false;
    std::vector<TBindKind> FBindKinds;
    // Which values of each date column the column's format gives back as they are.
    std::vector<TDateFormatParser::TKeptValues> FKeptDates;
};
