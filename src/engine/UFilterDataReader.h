/*
 * Declares a reader that keeps only a reference to an inner reader and passes most calls straight
 * to it, so a descendant overrides just the members whose output it reshapes. The inner reader
 * must outlive this one.
 */
#pragma once

#include "engine/UDataReader.h"

// A reader that forwards to an inner reader (borrowed); descendants change
// the shape of what it delivers.
class TFilterDataReader : public TDataReader {
public:
    // Only stores the reference: nothing is opened or read here.
    explicit TFilterDataReader(TDataReader& inner) : FInner(inner) {}

    // Gives this class's own name rather than the inner reader's, and LongDescription uses it, so
    // a descendant's override shows up in the description.
    std::string ClassName() const override { return "TFilterDataReader"; }
    TDataReader& Inner() const { return FInner; }

    std::int32_t RecNo() const override { return FInner.RecNo(); }
    std::int32_t PositionRow() const override { return FInner.PositionRow(); }
    bool HasHeaderRow() const override { return FInner.HasHeaderRow(); }
    // "FilterDataReader class " + class name + CR LF + " " + the inner one's.
    std::string LongDescription() const override;
    // Opening or closing the filter opens or closes the inner reader itself, so the two must not
    // be opened and closed separately.
    void Open() override { FInner.Open(); }
    void Close() override { FInner.Close(); }
    void GotoIndex(std::int32_t rowNumber) override { FInner.GotoIndex(rowNumber); }
    bool HasNext() override { return FInner.HasNext(); }
    void Next() override { FInner.Next(); }
    std::string ColumnName(int index) override { return FInner.ColumnName(index); }
    std::string Value(int index) override { return FInner.Value(index); }
    std::string FilteredValue(int index) override { return FInner.FilteredValue(index); }
    bool FiltersValues() const override { return FInner.FiltersValues(); }
    bool IsNull(int index) override { return FInner.IsNull(index); }
    std::int32_t RecordCount() override { return FInner.RecordCount(); }
    int ColumnCount() override { return FInner.ColumnCount(); }
    std::string Description() const override { return FInner.Description(); }
    std::string BadFileName() override { return FInner.BadFileName(); }

private:
    // A reference member means an instance cannot be copy-assigned or pointed at another inner
    // reader later.
    TDataReader& FInner;
};
