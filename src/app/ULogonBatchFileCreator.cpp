/*
 * Gives the batch options both borrowed logon settings, either possibly null.
 */
#include "app/ULogonBatchFileCreator.h"

#include "app/ULogonBatchOptions.h"

std::unique_ptr<TBatchOptions> TLogonBatchFileCreator::CreateOptions() const
{
    return std::make_unique<TLogonBatchOptions>(SourceLogonOption, DestLogonOption);
}
