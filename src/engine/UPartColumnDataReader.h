#pragma once

#include "engine/UFilterDataReader.h"

class TStringList;

// Selects and reorders the inner reader's columns: output column i is inner
// column ColumnIndexes[i], or always empty (NULL) for "-1".
class TPartColumnDataReader : public TFilterDataReader {
public:
    // indexes is borrowed and read on every access.
    TPartColumnDataReader(TDataReader& inner, const TStringList& indexes)
        : TFilterDataReader(inner), FColumnIndexes(indexes)
    {
    }

    std::string ClassName() const override { return "TPartColumnDataReader"; }

    int ColumnCount() override;
    std::string ColumnName(int index) override;
    std::string Value(int index) override;
    std::string FilteredValue(int index) override;
    // An unmapped column has no source value, so it reads as NULL.
    bool IsNull(int index) override;

private:
    // The inner index of output column i; raises EConvertError for an entry
    // that is not an integer.
    int InnerIndex(int index) const;

    const TStringList& FColumnIndexes;
};
