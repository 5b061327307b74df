#include "engine/UGridDataConverter.h"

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
    ApplyRowSelection();
    DebugStep("TGridDataConverter.Init DataWriter");
    FDataWriter = ConvertItem->DataWriter();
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
        throw ETabrelayError("Error: Skip rows (" + std::to_string(FSkipRows) + ") >= Total rows (" +
                             std::to_string(t) + ")");
    const std::int32_t limit = FRowLimit < 0 ? std::numeric_limits<std::int32_t>::max() : FRowLimit;
    FPartReader = std::make_unique<TPartRowDataReader>(*FSourceReader, limit, FSkipRows + 1);
    FDataReader = FPartReader.get();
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
        DebugStep("TGridDataConverter.StartConvert DataReader.GotoIndex");
        if (FSkipRows > 0) {
            // Skipped by reading: positioning needs a count that an unknown-count source lacks.
            for (std::int32_t k = 0; k < FSkipRows && FSourceReader->HasNext(); ++k)
                FSourceReader->Next();
        } else if (!FRowCountUnknown && FDataReader->RecordCount() > 0) {
            FDataReader->GotoIndex(1);
        }
        DebugStep("TGridDataConverter.StartConvert Done");
    } catch (const std::exception& e) {
        ReportException(e.what());
        throw ETabrelayError(e.what());
    }
}

bool TGridDataConverter::HasNext()
{
    // The limit holds while reading, so it also applies when the count is unknown.
    if (FRowLimit >= 0 && FDataReader->RecNo() > FRowLimit)
        return false;
    return FDataReader->HasNext();
}

void TGridDataConverter::Next()
{
    FDataReader->Next();
}

std::int32_t TGridDataConverter::RecordIndex()
{
    return FDataReader ? FDataReader->RecNo() : 0;
}

void TGridDataConverter::ConvertOneRecord()
{
    FDataWriter->BeginRecord();
    for (int i = 0; i < FColumnCount; ++i) {
        std::string value;
        bool isNull = false;
        try {
            value = FDataReader->FilteredValue(i);
            isNull = FDataReader->IsNull(i);
        } catch (const std::exception& e) {
            DebugStep("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(" + std::to_string(i) + ")");
            RecordRowError("Read Data Error, at: " + FDataReader->Position(), e.what());
            return;
        }
        try {
            FDataWriter->SetValue(i, value, isNull);
        } catch (const std::exception& e) {
            DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(" + std::to_string(i) + ")");
            RecordRowError("Set Value Error, at" + FDataReader->Position() + ", Col: " + std::to_string(i) + " [" +
                               FDataReader->ColumnName(i) + "], Value: " + value,
                           e.what());
            FBadFileCreator->WriteBadRecord();
            return;
        }
    }
    try {
        // A wider destination (several sources into one table) gets NULL
        // where this source has no column, not the previous row's values.
        for (int i = FColumnCount; i < FWriterColumnCount; ++i)
            FDataWriter->SetValue(i, {}, true);
        FDataWriter->Write();
    } catch (const std::exception& e) {
        HandleWriteError(e.what());
    }
}

void TGridDataConverter::HandleWriteError(const std::string& message)
{
    // The trace stops at 20 so that a unit of bad rows does not flood the debug log.
    const std::int32_t errors = Status().ErrorCount;
    if (errors < 20)
        DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.Write " + FDataReader->Position() + ": " + message);
    else if (errors == 20)
        DebugStep("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20");
    RecordRowError(WriteErrorReport(), message);
    FBadFileCreator->WriteBadRecord();
}

std::string TGridDataConverter::WriteErrorReport()
{
    std::string text = "Write Data Error, at: " + FDataReader->Position() + "\r\n";
    for (int j = 0; j < FColumnCount; ++j) {
        const std::string t = Trim(FDataReader->Value(j));
        text += "Col: " + std::to_string(j) + "  Value: " + t + "  Length: " + std::to_string(t.size()) + "\r\n";
    }
    return text;
}

void TGridDataConverter::EndConvert()
{
    try {
        if (!ConvertItem->SharedDestination || ConvertItem->IsLastItem) {
            DebugStep("TGridDataConverter.EndConvert DataWriter.AfterWork");
            FDataWriter->AfterWork();
        }
        DebugStep("TGridDataConverter.EndConvert Done");
    } catch (const std::exception& e) {
        // The rows are stored; a failed finish is told but does not fail the unit.
        ReportException(e.what());
        return;
    }
    if (FBadFileCreator->HasRecords())
        ReportException("Please see the Bad File: " + FBadFileCreator->BadFileName() + ".");
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Finish()
{
    if (FBadFileCreator)
        FBadFileCreator->Close();
    if (FDataReader)
        FDataReader->Close();
}
