/*
 * Checks and writes the shell script of an unattended run. LogFileOfScript reads the log file back
 * from text in ScriptText's form.
 */
#include "app/UBatchOptions.h"

#include "util/UFileIO.h"
#include "util/UStrUtils.h"

bool TBatchOptions::Validate()
{
    // Checked in this order; only the first empty field is reported.
    if (SessionFile.empty())
        ErrorMessage = "Please enter sessoin file name.";
    else if (LogFile.empty())
        ErrorMessage = "Please enter log file name.";
    else if (BatchFile.empty())
        ErrorMessage = "Please enter batch file name.";
    else
        return true;
    return false;
}

std::string TBatchOptions::ScriptText(const std::string& executable) const
{
    // For example, Mode "session" gives a line like: program  session='a.ses' logfile='a.log'.
    return "#!/bin/sh\n" + ShellQuote(executable) + "  " + Mode + "=" + ShellQuote(SessionFile) +
           " logfile=" + ShellQuote(LogFile) + "\n";
}

std::string TBatchOptions::LogFileOfScript(const std::string& scriptText)
{
    // The log file is the command line's last word.
    const std::size_t key = scriptText.rfind(" logfile=");
    if (key == std::string::npos)
        return {};
    // 9 is the length of " logfile=". The rest of the line up to the final newline is one quoted
    // word.
    std::string word = scriptText.substr(key + 9);
    if (!word.empty() && word.back() == '\n')
        word.pop_back();
    return ShellUnquote(word).value_or("");
}

void TBatchOptions::CreateBatchFile()
{
    // An empty Executable means the running program's own file.
    WriteFileAtomically(BatchFile, ScriptText(Executable.empty() ? ExecutableFile() : Executable), 0700);
}
