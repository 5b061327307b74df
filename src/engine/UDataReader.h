#pragma once

#include "settings/URunSettings.h"
#include "util/UObject.h"

#include <cstdint>
#include <string>

// What the row converter reads: the rows of one transfer unit, one at a
// time, every value as text. A NULL reads as empty text; IsNull tells it
// apart from an empty string so that NULL arrives as NULL in the target.
class TDataReader : public TObject {
public:
    // How the run reads; the converter sets it before Open.
    TRunSettings Settings;

    // The number of the current row, 1 for the first.
    virtual std::int32_t RecNo() const { return FRecNo; }
    // The number of the current row in what the rows come from: RecNo,
    // unless a reader that forwards to another numbers its rows anew.
    virtual std::int32_t PositionRow() const { return RecNo(); }
    // " Row " + PositionRow.
    std::string Position() const { return PositionOf(PositionRow()); }
    // Kept rows keep only their number: the text is made when one fails.
    static std::string PositionOf(std::int32_t row) { return " Row " + std::to_string(row); }
    // Whether a copy of the rows (the bad-record file) starts with a line of column names.
    virtual bool HasHeaderRow() const { return FHasHeaderRow; }
    // "DataReader class " + class name + CR LF + " Desc: " + Description.
    virtual std::string LongDescription() const;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Reopen() { Open(); }
    virtual void OpenFirst(int /*rowCount*/) { Open(); }
    virtual void GotoIndex(std::int32_t rowNumber) = 0;
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual std::string ColumnName(int index) = 0;
    virtual std::string Value(int index) = 0;
    virtual std::string FilteredValue(int index) { return Value(index); }
    // FilteredValue into `out`, whose storage a reader may reuse.
    virtual void FilteredValueInto(int index, std::string& out) { out = FilteredValue(index); }
    // Whether FilteredValue can differ from Value; a reader that overrides
    // FilteredValue to change values must say so.
    virtual bool FiltersValues() const { return false; }
    // True when the value of the column in the current row is NULL.
    virtual bool IsNull(int /*index*/) { return false; }
    virtual std::int32_t RecordCount() = 0;
    virtual int ColumnCount() = 0;
    virtual bool IsRowCountUnknown() const { return false; }
    virtual std::string Description() const = 0;
    virtual std::string BadFileName() = 0;

protected:
    bool FHasHeaderRow = false;
    std::int32_t FRecNo = 0;
};
