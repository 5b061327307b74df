#pragma once

#include "engine/UBadFileCreator.h"

#include <cstdint>

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TDataReader;
class TDataWriter;
class TDestOptions;
class TSourceOptions;

// The current unit of a session as the row converter sees it: the option
// objects of the unit, the reader and writer they produce, the bad-record
// file and the limits. The session fills the options before each unit and
// reuses the item for every unit.
class TConvertItem {
public:
    virtual ~TConvertItem() = default;

    // Borrowed from the session; filled by ConfigOne.
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;
    bool IsMultiItem = false;

    // Builds reader and writer for the current unit. Row selection is not
    // applied here: the converter applies it while reading.
    virtual void Prepare();
    // Gives the opened reader to the bad-record file, then checks that the
    // writer has a column for every column read.
    virtual void DoAfterDataReaderOpen();
    // False for a unit whose destination takes the structure only.
    virtual bool CanConvert() const;
    // 0 or less: no limit.
    virtual std::int32_t GetMaxErrorCount() const;

    // Row selection of "part" mode, applied by the converter while reading
    // so that it also holds when the reader cannot count its rows.
    // LoadRows < 0: no limit.
    virtual std::int32_t SkipRows() const;
    virtual std::int32_t LoadRows() const;

    // For the column-check message.
    virtual int SelectedColumnCount();
    virtual int OriginColumnCount();

    // Several sources into one destination: prepare it for the first,
    // finish it after the last. Prepare takes them from the destination options.
    bool SharedDestination = false;
    bool IsFirstItem = false;
    bool IsLastItem = false;

    TDataReader* DataReader() const { return FDataReader; }
    TDataWriter* DataWriter() const { return FDataWriter; }
    TBadFileCreator& BadFileCreator() { return FBadFileCreator; }

protected:
    // Borrowed from the options that produced them.
    TDataReader* FDataReader = nullptr;
    TDataWriter* FDataWriter = nullptr;

private:
    TBadFileCreator FBadFileCreator;
};
