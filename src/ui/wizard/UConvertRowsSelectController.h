#pragma once

#include "ui/wizard/UDataConvertController.h"

class TConvertRowsSelectOptions;

// How many rows a run converts: all, or ("Part") a number after skipping some.
class TConvertRowsSelectController : public TDataConvertController {
public:
    explicit TConvertRowsSelectController(TConvertRowsSelectOptions& rows);

    std::string ClassName() const override { return "TConvertRowsSelectController"; }

    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;

private:
    TConvertRowsSelectOptions& FRows;
};
