#pragma once

#include "engine/UIterativeConverter.h"
#include "settings/URunSettings.h"
#include "util/UExceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBadFileCreator;
class TConvertItem;
class TDataReader;
class TDataWriter;
class TPartRowDataReader;

// Copies each row column by column from the item's reader to its writer;
// failed rows go to the bad-record file.
class TGridDataConverter : public TIterativeConverter {
public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    // Borrowed; set by the session before each unit.
    TConvertItem* ConvertItem = nullptr;
    // What the unit's writer goes by.
    TRunSettings Settings;

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Finish() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IsRowCountUnknown() override { return FRowCountUnknown; }
    void CalcTotalRows() override;
    std::int32_t RecordIndex() override;

private:
    // Wraps the item's reader when rows are skipped or limited; raises when
    // a known count leaves nothing after the skipped rows.
    void ApplyRowSelection();
    // No row is left after the rows to skip.
    ETabrelayError SkipRowsError(std::int32_t totalRows) const;
    void DebugStep(const std::string& step);
    // A value as error reports show it: at most 1 000 characters.
    static std::string Shown(const std::string& value);
    // The report for a row that Write refused: every column's trimmed raw text.
    static std::string WriteErrorReport(const std::string& position, const std::vector<std::string>& values);
    void HandleWriteError(const std::string& message, const std::string& position,
                          const std::vector<std::string>& values);
    std::vector<std::string> CurrentValues();

    // Rows a batching writer keeps after Write: each row's refusal must be
    // reported as if it had come at once, so what its report and the
    // bad-record file need is kept until the writer stored it.
    void KeepPendingRow();
    // Forgets the rows the writer no longer holds.
    void TrimPendingRows();
    // Has the writer store its pending rows; false when a refusal among
    // them ended the unit.
    bool SettlePendingRows();
    bool RejectPendingRow(int pendingRow, const std::string& message);
    // A late refusal passed the error limit before the last row handled.
    bool LimitPassedBeforeLastRow() const;
    // After the reader failed: settles pending rows; true when the unit had
    // ended at the error limit before the failure.
    bool SettleAfterReadFailure();

    int FColumnCount = 0;
    // At least FColumnCount (the column check sees to it).
    int FWriterColumnCount = 0;
    // The item's reader as given; FDataReader may be a decorator around it.
    TDataReader* FSourceReader = nullptr;
    TDataReader* FDataReader = nullptr;
    TDataWriter* FDataWriter = nullptr;
    TBadFileCreator* FBadFileCreator = nullptr;
    std::unique_ptr<TPartRowDataReader> FPartReader;
    std::int32_t FSkipRows = 0;
    // < 0: no limit.
    std::int32_t FRowLimit = -1;
    bool FRowCountUnknown = false;

    struct TPendingRow {
        std::int32_t RecNo = 0;
        // The reader's PositionRow when the row was read.
        std::int32_t PositionRow = 0;
        std::vector<std::string> Values;
    };
    // The held row `index` places after the oldest.
    TPendingRow& PendingRow(std::size_t index);
    bool FDefers = false;
    // The values read for the current row stand for the raw ones (the
    // reader filters none), so a pending row keeps them.
    bool FKeepReadValues = false;
    std::vector<std::string> FReadValues;
    // The value being read when the row's values are not kept.
    std::string FValue;
    // A ring: the rows the writer holds, oldest first from FPendingStart.
    std::vector<TPendingRow> FPending;
    std::size_t FPendingStart = 0;
    std::size_t FPendingCount = 0;
    // The last row the loop handled, and the row whose late refusal passed
    // the error limit (-1: none).
    std::int32_t FLastRecNo = 0;
    std::int32_t FLimitRecNo = -1;
};
