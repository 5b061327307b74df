/*
 * The base WriteLine only appends to the file; ProgressConvertOutputer adds the on-screen view
 * first.
 */
#include "engine/UOutputer.h"

#include "log/UFileLogAppender.h"

void TOutputer::WriteLine(const std::string& text)
{
    if (!LogFile.empty())
        AppendLogLine(LogFile, text);
}
