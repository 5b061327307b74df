#include "engine/UGridDataConverter.h"

#include "dac/UDatabaseError.h"
#include "engine/UBadFileCreator.h"
#include "engine/UConvertItem.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "engine/UPartRowDataReader.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

TGridDataConverter::TGridDataConverter() = default;
TGridDataConverter::~TGridDataConverter() = default;

void TGridDataConverter::DebugStep(const std::string& step)
{
    TLog::Global().Debug(step);
}

void TGridDataConverter::Init()
{
    FSourceReader = FDataReader = nullptr;
    FDataWriter = nullptr;
    FBadFileCreator = nullptr;
    FPartReader.reset();

    DebugStep("TGridDataConverter.Init ConvertItem.Prepare");
    ConvertItem->Prepare();
    DebugStep("TGridDataConverter.Init DataReader");
    FSourceReader = FDataReader = ConvertItem->DataReader();
    FSourceReader->Settings = Settings;
    ApplyRowSelection();
    DebugStep("TGridDataConverter.Init DataWriter");
    FDataWriter = ConvertItem->DataWriter();
    FDataWriter->Settings = Settings;
    FDataWriter->OnRowRejected = [this](int pendingRow, const std::string& message) {
        return RejectPendingRow(pendingRow, message);
    };
    FPendingCount = FPendingStart = 0;
    FLastRecNo = 0;
    FLimitRecNo = -1;
    DebugStep("TGridDataConverter.Init BadFileCreator");
    FBadFileCreator = &ConvertItem->BadFileCreator();
    FMaxErrorCount = ConvertItem->GetMaxErrorCount();
    Status().SourceDesc = FDataReader->Description();
    Status().DestDesc = FDataWriter->Description();
    FNeedDebugOnRecordLevel = true;
    DebugStep("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1");
    DebugStep("TGridDataConverter.Init DataReader.Open");
    FDataReader->Open();
    DebugStep("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen");
    ConvertItem->DoAfterDataReaderOpen();
    DebugStep("TGridDataConverter.Init BadFileCreator.StartCreate");
    FBadFileCreator->StartCreate();
    FColumnCount = FDataReader->ColumnCount();
    FWriterColumnCount = FDataWriter->ColumnCount();
}

void TGridDataConverter::ApplyRowSelection()
{
    FSkipRows = std::max(0, ConvertItem->SkipRows());
    FRowLimit = ConvertItem->LoadRows();
    if (FSkipRows == 0 && FRowLimit < 0)
        return;
    DebugStep("ConfigDataReaderWithConvertRowsSelectOptions");
    const std::int32_t t = FSourceReader->RecordCount();
    if (t > 0 && t < FSkipRows + 1)
        throw SkipRowsError(t);
    const std::int32_t limit = FRowLimit < 0 ? std::numeric_limits<std::int32_t>::max() : FRowLimit;
    FPartReader = std::make_unique<TPartRowDataReader>(*FSourceReader, limit, FSkipRows + 1);
    FDataReader = FPartReader.get();
}

ETabrelayError TGridDataConverter::SkipRowsError(std::int32_t totalRows) const
{
    return ETabrelayError("Error: Skip rows (" + std::to_string(FSkipRows) + ") >= Total rows (" +
                          std::to_string(totalRows) + ")");
}

void TGridDataConverter::CalcTotalRows()
{
    // The decorator turns an unknown count into 0, so ask the source itself.
    FRowCountUnknown = FSourceReader->IsRowCountUnknown() || FSourceReader->RecordCount() == -1;
    Status().TotalRows = FRowCountUnknown ? -1 : FDataReader->RecordCount();
    DebugStep("CalcTotalRows: " + std::to_string(Status().TotalRows));
}

void TGridDataConverter::StartConvert()
{
    TIterativeConverter::StartConvert();
    try {
        if (!ConvertItem->SharedDestination || ConvertItem->IsFirstItem) {
            DebugStep("TGridDataConverter.StartConvert DataWriter.BeforeWork");
            FDataWriter->BeforeWork();
        }
        FDefers = FDataWriter->DefersWrites();
        FKeepReadValues = !FDataReader->FiltersValues();
        FReadValues.assign(static_cast<std::size_t>(FColumnCount), std::string());
        DebugStep("TGridDataConverter.StartConvert DataReader.GotoIndex");
        if (FSkipRows > 0) {
            // Skipped by reading: positioning needs a count that an unknown-count source lacks.
            std::int32_t skipped = 0;
            for (; skipped < FSkipRows && FSourceReader->HasNext(); ++skipped)
                FSourceReader->Next();
            // The count was not known before reading: nothing left after the skipped rows is a mistake too.
            if (!FSourceReader->HasNext())
                throw SkipRowsError(skipped);
        } else if (!FRowCountUnknown && FDataReader->RecordCount() > 0) {
            FDataReader->GotoIndex(1);
        }
        DebugStep("TGridDataConverter.StartConvert Done");
    } catch (const std::exception& e) {
        if (IsConnectionLost(e))
            throw;
        ReportException(e.what());
        throw ETabrelayError(e.what());
    }
}

bool TGridDataConverter::LimitPassedBeforeLastRow() const
{
    return FLimitRecNo >= 0 && FLimitRecNo < FLastRecNo;
}

bool TGridDataConverter::HasNext()
{
    // Rows refused from here on would have nowhere to go.
    if (!FBadFileCreator->Failure().empty())
        return false;
    // A late refusal passed the error limit at a row before the last one
    // read: the loop is to meet the limit as it would have right after that
    // row, before any stop request that came with the rows after it.
    if (LimitPassedBeforeLastRow()) {
        if (!IsStopped())
            return true;
        ReportErrorLimit();
        return false;
    }
    try {
        // The limit holds while reading, so it also applies when the count is unknown.
        if (FRowLimit >= 0 && FDataReader->RecNo() > FRowLimit)
            return false;
        return FDataReader->HasNext();
    } catch (const std::exception&) {
        if (!SettleAfterReadFailure())
            throw;
        return HasNext();
    }
}

void TGridDataConverter::Next()
{
    try {
        FDataReader->Next();
    } catch (const std::exception&) {
        if (!SettleAfterReadFailure())
            throw;
    }
}

bool TGridDataConverter::SettleAfterReadFailure()
{
    // Row by row the unit may have ended at the error limit before reading
    // this far: then the failure belongs to no row it would have read.
    if (FDefers)
        SettlePendingRows();
    return LimitPassedBeforeLastRow();
}

std::int32_t TGridDataConverter::RecordIndex()
{
    // After a late refusal passed the error limit, the unit stands where it
    // would have stopped: on the row after the refused one.
    if (FLimitRecNo >= 0)
        return FLimitRecNo + 1;
    return FDataReader ? FDataReader->RecNo() : 0;
}

void TGridDataConverter::ConvertOneRecord()
{
    FLastRecNo = FDataReader->RecNo();
    FDataWriter->BeginRecord();
    const bool keep = FDefers && FKeepReadValues;
    for (int i = 0; i < FColumnCount; ++i) {
        // Read straight into where it is kept, reusing that string's storage.
        std::string& value = keep ? FReadValues[static_cast<std::size_t>(i)] : FValue;
        bool isNull = false;
        try {
            FDataReader->FilteredValueInto(i, value);
            isNull = FDataReader->IsNull(i);
        } catch (const std::exception& e) {
            // Rows written before come first, and may end the unit before this one.
            if (!SettlePendingRows())
                return;
            DebugStep("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(" + std::to_string(i) + ")");
            RecordRowError("Read Data Error, at: " + FDataReader->Position(), e.what());
            return;
        }
        try {
            FDataWriter->SetValue(i, value, isNull);
        } catch (const std::exception& e) {
            if (!SettlePendingRows())
                return;
            DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(" + std::to_string(i) + ")");
            RecordRowError("Set Value Error, at" + FDataReader->Position() + ", Col: " + std::to_string(i) + " [" +
                               FDataReader->ColumnName(i) + "], Value: " + Shown(value),
                           e.what());
            FBadFileCreator->WriteBadRecord();
            return;
        }
    }
    if (FDefers)
        KeepPendingRow();
    try {
        // A wider destination (several sources into one table) gets NULL
        // where this source has no column, not the previous row's values.
        for (int i = FColumnCount; i < FWriterColumnCount; ++i)
            FDataWriter->SetValue(i, {}, true);
        FDataWriter->Write();
    } catch (const std::exception& e) {
        // A broken connection fails the unit: the row is no worse than the rows after it.
        if (IsConnectionLost(e))
            throw;
        if (FDefers) {
            // Refused at once: the writer does not hold it.
            --FPendingCount;
            TrimPendingRows();
        }
        HandleWriteError(e.what(), FDataReader->Position(), CurrentValues());
        return;
    }
    if (FDefers)
        TrimPendingRows();
}

std::vector<std::string> TGridDataConverter::CurrentValues()
{
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(FColumnCount));
    for (int j = 0; j < FColumnCount; ++j)
        values.push_back(FDataReader->Value(j));
    return values;
}

void TGridDataConverter::HandleWriteError(const std::string& message, const std::string& position,
                                          const std::vector<std::string>& values)
{
    // The trace stops at 20 so that a unit of bad rows does not flood the debug log.
    const std::int32_t errors = Status().ErrorCount;
    if (errors < 20)
        DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.Write " + position + ": " + message);
    else if (errors == 20)
        DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
    RecordRowError(WriteErrorReport(position, values), message);
    FBadFileCreator->WriteBadRecord(values);
}

std::string TGridDataConverter::Shown(const std::string& value)
{
    // A large object would make one log line of megabytes.
    constexpr std::size_t limit = 1000;
    if (value.size() <= limit)
        return value;
    return LeftChars(value, limit) + "... (cut, " + std::to_string(value.size()) + " bytes in all)";
}

std::string TGridDataConverter::WriteErrorReport(const std::string& position, const std::vector<std::string>& values)
{
    std::string text = "Write Data Error, at: " + position + "\r\n";
    for (std::size_t j = 0; j < values.size(); ++j) {
        const std::string t = Trim(values[j]);
        text += "Col: " + std::to_string(j) + "  Value: " + Shown(t) + "  Length: " + std::to_string(t.size()) + "\r\n";
    }
    return text;
}

TGridDataConverter::TPendingRow& TGridDataConverter::PendingRow(std::size_t index)
{
    if (index >= FPendingCount)
        throw std::out_of_range("TGridDataConverter: no pending row " + std::to_string(index));
    return FPending[(FPendingStart + index) % FPending.size()];
}

void TGridDataConverter::KeepPendingRow()
{
    if (FPendingCount == FPending.size()) {
        // Full: the held rows move to the front once, and the ring grows.
        std::rotate(FPending.begin(), FPending.begin() + static_cast<std::ptrdiff_t>(FPendingStart), FPending.end());
        FPendingStart = 0;
        FPending.emplace_back();
    }
    TPendingRow& row = PendingRow(FPendingCount++);
    row.RecNo = FDataReader->RecNo();
    row.PositionRow = FDataReader->PositionRow();
    if (FKeepReadValues) {
        // The values just read are the raw ones: no need to read them twice.
        row.Values.swap(FReadValues);
        FReadValues.resize(static_cast<std::size_t>(FColumnCount));
        return;
    }
    row.Values.resize(static_cast<std::size_t>(FColumnCount));
    for (int j = 0; j < FColumnCount; ++j)
        row.Values[static_cast<std::size_t>(j)] = FDataReader->Value(j);
}

void TGridDataConverter::TrimPendingRows()
{
    const auto held = static_cast<std::size_t>(std::max(0, FDataWriter->PendingRows()));
    if (held >= FPendingCount)
        return;
    // The stored rows' places are reused, with their storage, by the rows to come.
    FPendingStart = (FPendingStart + FPendingCount - held) % FPending.size();
    FPendingCount = held;
}

bool TGridDataConverter::SettlePendingRows()
{
    if (FPendingCount > 0) {
        FDataWriter->Flush();
        TrimPendingRows();
    }
    return FLimitRecNo < 0;
}

bool TGridDataConverter::RejectPendingRow(int pendingRow, const std::string& message)
{
    const TPendingRow& row = PendingRow(static_cast<std::size_t>(pendingRow));
    HandleWriteError(message, TDataReader::PositionOf(row.PositionRow), row.Values);
    if (!FBadFileCreator->Failure().empty())
        return false;
    if (!ErrorLimitPassed())
        return true;
    FLimitRecNo = row.RecNo;
    return false;
}

void TGridDataConverter::EndConvert()
{
    try {
        if (FDefers) {
            // Rows still held are stored now, so that their refusals belong
            // to this unit and the figures are those of a row-by-row run.
            const bool limitPassed = FLimitRecNo >= 0;
            SettlePendingRows();
            if (!limitPassed && LimitPassedBeforeLastRow())
                ReportErrorLimit();
            const std::int32_t last = FLimitRecNo >= 0 ? FLimitRecNo : FLastRecNo;
            const std::int32_t converted = std::max(0, last - Status().ErrorCount);
            if (converted != Status().ConvertedRows) {
                Status().ConvertedRows = converted;
                Status().FireProgress();
            }
        }
        if (!ConvertItem->SharedDestination || ConvertItem->IsLastItem) {
            DebugStep("TGridDataConverter.EndConvert DataWriter.AfterWork");
            FDataWriter->AfterWork();
        }
        DebugStep("TGridDataConverter.EndConvert Done");
    } catch (const std::exception& e) {
        // Rows still held when the connection broke are not stored: that fails the unit.
        if (IsConnectionLost(e))
            throw;
        // The rows are stored; a failed finish is told but does not fail the unit.
        ReportException(e.what());
        return;
    }
    // The file is told only once every refused row is on the disk.
    FBadFileCreator->Close();
    if (!FBadFileCreator->Failure().empty())
        throw ETabrelayError(FBadFileCreator->Failure());
    if (FBadFileCreator->HasRecords())
        ReportException("Please see the Bad File: " + FBadFileCreator->BadFileName() + ".", TLogLevel::Warn);
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Finish()
{
    // A unit that failed in the loop keeps the rows written before the failure.
    if (FDefers && FPendingCount > 0) {
        try {
            SettlePendingRows();
        } catch (const std::exception& e) {
            // A broken connection is told once, by the failure of the unit.
            if (!IsConnectionLost(e))
                TLog::Global().Error(e.what());
        }
    }
    FPendingCount = FPendingStart = 0;
    FDefers = false;
    if (FDataWriter)
        FDataWriter->OnRowRejected = nullptr;
    if (FBadFileCreator)
        FBadFileCreator->Close();
    if (FDataReader)
        FDataReader->Close();
}
