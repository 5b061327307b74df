/*
 * Adds the two databases' logon settings to the batch options. Each side is optional: the helpers
 * below make validation pass, saving skip, and the display texts come out empty for a null side.
 */
#include "app/ULogonBatchOptions.h"

#include "db/UDBLogonOption.h"

namespace {

bool ValidateSide(TDBLogonOption* option, std::string& errorMessage)
{
    // A null side passes. A failing side copies its message into the options' error and returns
    // false.
    if (!option || option->Validate())
        return true;
    errorMessage = option->ErrorMessage;
    return false;
}

std::string DBType(const TDBLogonOption* option)
{
    return option ? option->GetDisplayDBType() : std::string();
}

std::string ParamsText(const TDBLogonOption* option)
{
    return option ? option->GetMaskedCmdParams() : std::string();
}

} // namespace

bool TLogonBatchOptions::Validate()
{
    // The && chain stops at the first failure, so the target is not checked once the source fails,
    // and ErrorMessage names only that first problem.
    return ValidateSide(SourceLogonOption, ErrorMessage) && ValidateSide(DestLogonOption, ErrorMessage) &&
           TBatchOptions::Validate();
}

void TLogonBatchOptions::CreateBatchFile()
{
    if (SourceLogonOption)
        SourceLogonOption->SaveToIni(SessionFile, "SourceDB");
    if (DestLogonOption)
        DestLogonOption->SaveToIni(SessionFile, "TargetDB");
    // The base script is written only after both sections are in the session file.
    TBatchOptions::CreateBatchFile();
}

std::string TLogonBatchOptions::SourceDBType() const
{
    return DBType(SourceLogonOption);
}

std::string TLogonBatchOptions::DestDBType() const
{
    return DBType(DestLogonOption);
}

std::string TLogonBatchOptions::SourceParamsText() const
{
    return ParamsText(SourceLogonOption);
}

std::string TLogonBatchOptions::DestParamsText() const
{
    return ParamsText(DestLogonOption);
}
