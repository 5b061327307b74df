#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <memory>

class TShowDataSourceView;
class TSourceController;
class TSourceOptions;

// The source page's part: a source chooser (the origin, its
// sub-controller) and the grid of the source's first rows, read again
// after every change of the origin.
class TShowDataSourceController : public TDataConvertController {
public:
    TShowDataSourceController(TSourceOptions& source, std::unique_ptr<TSourceController> origin);

    std::string ClassName() const override { return "TShowDataSourceController"; }

    void UpdateView() override;
    void CreateView() override;
    void InitUIForSubControllers() override;

    // The source the controls hold must be readable: what the model has
    // not read yet (a query typed after "Show Data") is read now.
    bool CheckInput() override;

private:
    // The source read again, the owner told and the sample shown. A
    // database error (a table that is gone, a wrong query) is shown and
    // leaves the grid empty; false then.
    bool OriginChanged(QObject* sender);

    TSourceOptions& FSource;
    TSourceController& FOrigin;
};
