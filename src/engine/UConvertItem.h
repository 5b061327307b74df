#pragma once

#include "engine/UBadFileCreator.h"

#include <cstdint>

class TDataReader;
class TDataWriter;

// The current unit of a session as the row converter sees it: reader,
// writer, bad-record file and the limits. The session's option objects fill
// it in a descendant; tests supply a fake.
class TConvertItem {
public:
    virtual ~TConvertItem() = default;

    // Builds reader and writer for the current unit.
    virtual void Prepare() = 0;
    // Gives the opened reader to the bad-record file, then checks that the
    // writer has a column for every column read.
    virtual void DoAfterDataReaderOpen();
    virtual bool CanConvert() const { return true; }
    // 0 or less: no limit.
    virtual std::int32_t GetMaxErrorCount() const = 0;

    // Row selection, applied by the converter while reading so that it also
    // holds when the reader cannot count its rows. LoadRows < 0: no limit.
    virtual std::int32_t SkipRows() const { return 0; }
    virtual std::int32_t LoadRows() const { return -1; }

    // For the column-check message; the source options know better.
    virtual int SelectedColumnCount();
    virtual int OriginColumnCount();

    // Several sources into one destination: prepare it for the first, finish it after the last.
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
