#pragma once

#include "engine/UFilterDataReader.h"

// Skips the inner reader's leading rows and limits the count: inner row
// FirstRow becomes row 1. HasNext stays the inner one's; the converter stops
// at RecordCount.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader& inner, std::int32_t rowLimit, std::int32_t firstRow)
        : TFilterDataReader(inner), FFirstRow(firstRow), FRowLimit(rowLimit)
    {
    }

    std::string ClassName() const override { return "TPartRowDataReader"; }
    std::int32_t FirstRow() const { return FFirstRow; }
    std::int32_t RowLimit() const { return FRowLimit; }

    // Inner count + 1 - FirstRow, at most RowLimit, at least 0.
    std::int32_t RecordCount() override;
    void GotoIndex(std::int32_t rowNumber) override;
    std::int32_t RecNo() const override;

private:
    std::int32_t FFirstRow;
    std::int32_t FRowLimit;
};
