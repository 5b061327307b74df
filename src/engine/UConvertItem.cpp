/*
 * Hands the opened reader of the current unit to the bad-record file, then checks that the writer
 * can take every column read. Without a reader the selected column count is 0.
 */
#include "engine/UConvertItem.h"

#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "util/UExceptions.h"

#include <cstdio>

void TConvertItem::DoAfterDataReaderOpen()
{
    FBadFileCreator.SetReader(FDataReader);
    const int r = FDataReader->ColumnCount();
    const int w = FDataWriter->ColumnCount();
    // A writer with more columns than are read passes; for example 5 columns read into 4 written
    // raises, with both counts and the two option counts in the text.
    if (w < r) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "ReadColumnCount: %d > WriteColumnCount: %d, SourceOptions.SelectedColumnCount: %d, "
                      "SourceOptions.OriginColumnCount: %d. ",
                      r, w, SelectedColumnCount(), OriginColumnCount());
        throw ETabrelayError(text);
    }
}

int TConvertItem::SelectedColumnCount()
{
    return FDataReader ? FDataReader->ColumnCount() : 0;
}
