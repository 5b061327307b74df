#pragma once

#include "engine/UBadFileCreator.h"

#include <cstdint>

class TDataReader;
class TDataWriter;

// The current unit of a session as the row converter sees it: the reader
// and writer, the bad-record file and the limits. The session fills it
// before each unit (from its options, see TOptionsConvertItem) and reuses it
// for every unit; the base holds a unit without limits.
class TConvertItem {
public:
    virtual ~TConvertItem() = default;

    // Builds reader and writer for the current unit. Row selection is not
    // applied here: the converter applies it while reading.
    virtual void Prepare() {}
    // Gives the opened reader to the bad-record file, then checks that the
    // writer has a column for every column read.
    virtual void DoAfterDataReaderOpen();
    // False for a unit whose destination takes the structure only.
    virtual bool CanConvert() const { return true; }
    // 0 or less: no limit.
    virtual std::int32_t GetMaxErrorCount() const { return 0; }

    // Row selection of "part" mode, applied by the converter while reading
    // so that it also holds when the reader cannot count its rows.
    // LoadRows < 0: no limit.
    virtual std::int32_t SkipRows() const { return 0; }
    virtual std::int32_t LoadRows() const { return -1; }

    // For the column-check message.
    virtual int SelectedColumnCount();
    virtual int OriginColumnCount() { return SelectedColumnCount(); }

    // Several sources into one destination: prepare it for the first,
    // finish it after the last.
    bool SharedDestination = false;
    bool IsFirstItem = false;
    bool IsLastItem = false;

    TDataReader* DataReader() const { return FDataReader; }
    TDataWriter* DataWriter() const { return FDataWriter; }
    TBadFileCreator& BadFileCreator() { return FBadFileCreator; }

protected:
    // Borrowed from whoever produced them.
    TDataReader* FDataReader = nullptr;
    TDataWriter* FDataWriter = nullptr;

private:
    TBadFileCreator FBadFileCreator;
};
