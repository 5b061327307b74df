#pragma once

#include "ui/wizard/USourceController.h"

class TQuerySourceOptions;
class TQuerySourceView;

// A source query, read into the sample by "Show Data".
class TQuerySourceController : public TSourceController {
public:
    explicit TQuerySourceController(TQuerySourceOptions& source) : FQuery(source) {}

    std::string ClassName() const override { return "TQuerySourceController"; }

    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;
    // A query typed after the last "Show Data" (or never read): the next
    // pages must map the columns of the query the user sees.
    bool Pending() const override;

private:
    TQuerySourceOptions& FQuery;
};
