#pragma once

#include "ui/UDataConvertController.h"

class TSampleGrid;
class TSourceOptions;

// The source page's part: after every change of the source its first rows
// are read again and shown in the page's sample grid.
class TSourceController : public TDataConvertController {
public:
    TSourceController(TSourceOptions& source, QWidget& page, TSampleGrid& grid);

    // Takes what the page holds that is not yet in the model (a query typed
    // but not shown); false when reading it failed.
    virtual bool ApplyPending() { return true; }

protected:
    // The controls into the model, the model refreshed, the owner told, the
    // sample shown. A database error (a table that is gone, a wrong query)
    // is shown as a message and leaves the page as it is; false then.
    bool SourceChanged();
    void ShowSample();
    TSourceOptions& Source() const { return FSource; }

private:
    TSourceOptions& FSource;
    TSampleGrid& FGrid;
};
