#pragma once

// In-memory stand-ins for a unit's reader, writer and item, for tests of
// the row converter and the session executor.
#include "engine/UConvertItem.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "util/UExceptions.h"

#include <optional>
#include <string>
#include <vector>

namespace memunit {

using TCell = std::optional<std::string>; // nullopt is NULL
using TRow = std::vector<TCell>;

// Rows in memory; a cell "rbad" cannot be read. count is what RecordCount
// claims (-1: unknown), which may differ from the rows really there.
class TMemoryReader : public TDataReader {
public:
    TMemoryReader(std::vector<TRow> rows, std::int32_t count, std::string badFile)
        : FRows(std::move(rows)), FCount(count), FBadFile(std::move(badFile))
    {
    }
    std::string ClassName() const override { return "TMemoryReader"; }
    void Open() override { FRecNo = 1; }
    void Close() override {}
    void GotoIndex(std::int32_t n) override { FRecNo = n; }
    bool HasNext() override { return FRecNo <= static_cast<std::int32_t>(FRows.size()); }
    void Next() override { ++FRecNo; }
    std::string ColumnName(int i) override { return std::string(1, static_cast<char>('A' + i)); }
    std::string Value(int i) override { return Cell(i).value_or(""); }
    std::string FilteredValue(int i) override
    {
        if (Cell(i) == "rbad")
            throw ETabrelayError("unreadable");
        return Value(i);
    }
    bool IsNull(int i) override { return !Cell(i).has_value(); }
    std::int32_t RecordCount() override { return FCount; }
    int ColumnCount() override { return static_cast<int>(FRows.empty() ? 1 : FRows[0].size()); }
    bool IsRowCountUnknown() const override { return FCount == -1; }
    std::string Description() const override { return "memory"; }
    std::string BadFileName() override { return FBadFile; }

private:
    const TCell& Cell(int i) const
    {
        return FRows.at(static_cast<std::size_t>(FRecNo - 1)).at(static_cast<std::size_t>(i));
    }
    std::vector<TRow> FRows;
    std::int32_t FCount;
    std::string FBadFile;
};

// Keeps the stored rows; refuses the value "sbad" in SetValue and a row
// with a value containing "wbad" in Write.
class TRecordingWriter : public TDataWriter {
public:
    explicit TRecordingWriter(int columns) : FColumns(columns) {}
    std::string ClassName() const override { return "TRecordingWriter"; }
    TStringList FieldNames() override { return TStringList(std::vector<std::string>(FColumns, "c")); }
    // Like a database writer, one that keeps its values between records
    // holds "stale" in every column before the first.
    void BeginRecord() override
    {
        if (ClearsEachRecord || FCurrent.empty())
            FCurrent.assign(static_cast<std::size_t>(FColumns), ClearsEachRecord ? TCell() : TCell("stale"));
    }
    bool ClearsEachRecord = true;
    void SetValue(int column, const std::string& text, bool isNull) override
    {
        if (text == "sbad")
            throw ETabrelayError("cannot convert");
        FCurrent.at(static_cast<std::size_t>(column)) = isNull ? std::nullopt : TCell(text);
    }
    void Write() override
    {
        ++Writes;
        for (const TCell& c : FCurrent)
            if (c && c->find("wbad") != std::string::npos)
                throw ETabrelayError("refused");
        Rows.push_back(FCurrent);
    }
    std::vector<TRow> Rows;
    int Writes = 0;

private:
    int FColumns;
    TRow FCurrent;
};

class TFakeItem : public TConvertItem {
public:
    TFakeItem(TDataReader& reader, TDataWriter& writer, std::int32_t maxErrors) : FMaxErrors(maxErrors)
    {
        Use(reader, writer);
    }
    void Use(TDataReader& reader, TDataWriter& writer)
    {
        FDataReader = &reader;
        FDataWriter = &writer;
    }
    void Prepare() override {}
    std::int32_t GetMaxErrorCount() const override { return FMaxErrors; }
    std::int32_t SkipRows() const override { return Skip; }
    std::int32_t LoadRows() const override { return Load; }
    std::int32_t Skip = 0;
    std::int32_t Load = -1;

private:
    std::int32_t FMaxErrors;
};

// Rows "1".."n" of one column.
inline std::vector<TRow> Numbered(int n)
{
    std::vector<TRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({std::to_string(i)});
    return rows;
}

inline std::vector<TRow> Fill(int n, const std::string& text)
{
    return std::vector<TRow>(static_cast<std::size_t>(n), TRow{text});
}

} // namespace memunit
