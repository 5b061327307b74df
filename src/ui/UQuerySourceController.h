#pragma once

#include "ui/USourceController.h"

class TOpenQueryDlg;
class TQuerySourceOptions;

// The source query page: the query text, read into the sample by "Show
// Data" (typing alone reads nothing).
class TQuerySourceController : public TSourceController {
public:
    TQuerySourceController(TQuerySourceOptions& source, TOpenQueryDlg& page);

    std::string ClassName() const override { return "TQuerySourceController"; }

    void UpdateModel() override;
    void UpdateView() override;
    bool ValidateView() override;
    // A query typed after the last "Show Data" is read now, so that the
    // next pages map the columns of the query the user sees.
    bool ApplyPending() override;

private:
    TQuerySourceOptions& FQuery;
    TOpenQueryDlg& FPage;
};
