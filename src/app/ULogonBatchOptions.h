#pragma once

#include "app/UBatchOptions.h"

#include <string>

class TDBLogonOption;

// A batch file whose session file also carries the connection settings of
// both databases, so that the unattended run can log on from it.
class TLogonBatchOptions : public TBatchOptions {
public:
    // Borrowed; either may be absent.
    TLogonBatchOptions(TDBLogonOption* sourceLogonOption, TDBLogonOption* destLogonOption)
        : SourceLogonOption(sourceLogonOption), DestLogonOption(destLogonOption)
    {
    }

    // The source settings, the target settings, then the file names.
    bool Validate() override;
    // Saves the settings into the session file (sections "SourceDB" and
    // "TargetDB"), then writes the script; no password goes into the script.
    void CreateBatchFile() override;

    // The kind of each side's database; empty for an absent side.
    std::string SourceDBType() const;
    std::string DestDBType() const;
    // Each side's command-line parameters with the password shown as "******".
    std::string SourceParamsText() const;
    std::string DestParamsText() const;

    TDBLogonOption* SourceLogonOption;
    TDBLogonOption* DestLogonOption;
};
