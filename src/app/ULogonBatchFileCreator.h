#pragma once

#include "app/UBatchFileCreator.h"

class TDBLogonOption;

// The batch-file creator of a database application: its options carry the
// connection settings of both databases into the session file.
class TLogonBatchFileCreator : public TBatchFileCreator {
public:
    // Borrowed from the application's logons; either may be absent.
    TLogonBatchFileCreator(TDBLogonOption* sourceLogonOption, TDBLogonOption* destLogonOption)
        : SourceLogonOption(sourceLogonOption), DestLogonOption(destLogonOption)
    {
    }

    TDBLogonOption* SourceLogonOption;
    TDBLogonOption* DestLogonOption;

protected:
    // A TLogonBatchOptions with both settings.
    std::unique_ptr<TBatchOptions> CreateOptions() const override;
};
