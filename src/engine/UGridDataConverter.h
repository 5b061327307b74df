#pragma once

#include "engine/UIterativeConverter.h"

#include <cstdint>
#include <memory>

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
    void DebugStep(const std::string& step);
    // The report for a row that Write refused: every column's trimmed raw text.
    std::string WriteErrorReport();
    void HandleWriteError(const std::string& message);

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
};
