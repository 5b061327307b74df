/*
 * Connects the session's option objects to the convert engine. Prepare gets a prepared reader from
 * the source options and, except for a later source of a shared destination, a writer from the
 * destination options. It then gives the writer the source's table structure and sample rows when
 * the writer asks for them. The other methods turn the optional row-selection, misc and source
 * options into the engine's limits and counts, and fall back to fixed values when an option object
 * is absent.
 */
#include "model/UOptionsConvertItem.h"

#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "log/ULog.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UDestOptions.h"
#include "model/USourceOptions.h"
#include "util/UExceptions.h"

namespace {

void DebugStep(const std::string& step)
{
    TLog::Global().Debug(step);
}

} // namespace

void TOptionsConvertItem::Prepare()
{
    DebugStep("SourceOptions.PrepareConvert");
    TLog::GetLogger("cmdline").Info("SourceOptions.PrepareConvert");
    SourceOptions->PrepareConvert();
    DebugStep("SourceOptions.DataReader");
    FDataReader = &SourceOptions->DataReader();

    // These three flags are copied from the destination options on every Prepare. When
    // SharedDestination is set and IsFirstItem is not, FDataWriter is left as an earlier Prepare
    // set it.
    SharedDestination = DestOptions->SharedDestination;
    IsFirstItem = DestOptions->IsFirstItem;
    IsLastItem = DestOptions->IsLastItem;
    // The later sources of a shared destination keep the first one's writer.
    if (!SharedDestination || IsFirstItem) {
        DebugStep("DestOptions.PrepareConvert");
        DestOptions->PrepareConvert();
        DebugStep("DestOptions.DataWriter");
        FDataWriter = DestOptions->CurrentWriter();
    }
    // This raises when CurrentWriter gave null, or when a later source of a shared destination
    // finds no writer left in FDataWriter.
    if (!FDataWriter)
        throw ETabrelayError("The destination has no data writer: " + DestOptions->GetDestName());

    if (FDataWriter->NeedsSourceTableStruct()) {
        DebugStep("FDataWriter.InitBySourceTableStruct");
        FDataWriter->InitBySourceTableStruct(SourceOptions->TableStruct());
    }
    // Sample rows are read only in multi-item runs, and only after the writer has had the table
    // structure.
    if (IsMultiItem && FDataWriter->NeedsSourceSample()) {
        DebugStep("FDataWriter.ReadSourceSample");
        FDataWriter->ReadSourceSample(SourceOptions->SelectedSampleRows());
    }
    DebugStep(SourceOptions->GetDescription());
    DebugStep(DestOptions->GetDescription());
    DebugStep(FDataReader->LongDescription());
    DebugStep(FDataWriter->LongDescription());
}

bool TOptionsConvertItem::CanConvert() const
{
    // With no destination options, conversion is allowed.
    return !DestOptions || DestOptions->WritesData();
}

std::int32_t TOptionsConvertItem::GetMaxErrorCount() const
{
    // Without misc options, no errors are allowed.
    return MiscOptions ? MiscOptions->ErrorsToAllow : 0;
}

std::int32_t TOptionsConvertItem::SkipRows() const
{
    // Skip is 0 and load is -1 both when there are no row-selection options and when those options
    // select no rows.
    return RowsSelectOptions && RowsSelectOptions->SelectsRows() ? RowsSelectOptions->SkipRows : 0;
}

std::int32_t TOptionsConvertItem::LoadRows() const
{
    return RowsSelectOptions && RowsSelectOptions->SelectsRows() ? RowsSelectOptions->LoadRows : -1;
}

int TOptionsConvertItem::SelectedColumnCount()
{
    return SourceOptions ? SourceOptions->SelectedColumnCount() : TConvertItem::SelectedColumnCount();
}

int TOptionsConvertItem::OriginColumnCount()
{
    // Without source options, the origin count falls back to the selected count.
    if (SourceOptions)
        return SourceOptions->OriginColumnCount();
    return SelectedColumnCount();
}
