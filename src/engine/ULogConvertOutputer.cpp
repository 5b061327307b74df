/*
 * Writes each error text and message as its own line. At a unit's end it writes the source and
 * destination lines when both are known, then one result line with the converted rows, the elapsed
 * time and any failed-row count.
 */
#include "engine/ULogConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "engine/UDuration.h"

void TLogConvertOutputer::DoError()
{
    WriteLine(Status->ErrorText);
}

void TLogConvertOutputer::DoMessage()
{
    WriteLine(Status->Message);
}

void TLogConvertOutputer::DoEnd()
{
    std::string line =
        std::to_string(Status->ConvertedRows) + " records" + "    Elapsed: " + FormatDuration(Status->ElapsedMs());
    if (Status->ErrorCount > 0)
        line += ".  " + std::to_string(Status->ErrorCount) + " rows can not convert.";
    if (!Status->SourceDesc.empty() && !Status->DestDesc.empty()) {
        WriteLine(Status->SourceDesc);
        WriteLine(Status->DestDesc);
    }
    WriteLine(line);
}
