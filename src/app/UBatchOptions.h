#pragma once

#include <string>

// What a batch file needs: a shell script that starts the program unattended
// with a session file and a log file.
class TBatchOptions {
public:
    virtual ~TBatchOptions() = default;

    // Never raises; on failure sets ErrorMessage.
    virtual bool Validate();
    // Writes BatchFile: "#!/bin/sh", then one command line of the program's
    // absolute path (Executable), two blanks, Mode='SessionFile' and logfile='LogFile',
    // each value a single-quoted shell word so that no path can run a
    // command. LF line ends, mode 0700, replaced atomically.
    virtual void CreateBatchFile();
    // The script's text for the program at `executable`.
    std::string ScriptText(const std::string& executable) const;
    // The log file a script of ScriptText's form names; empty for any other text.
    static std::string LogFileOfScript(const std::string& scriptText);

    // The program the script starts; empty means this program itself.
    std::string Executable;
    std::string Mode = "session";
    std::string SessionFile;
    std::string LogFile;
    std::string BatchFile;
    std::string ErrorMessage;
};
