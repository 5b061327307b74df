#pragma once

#include "ui/wizard/UDataConvertController.h"

class TSourceOptions;
class TTableDestOptions;

// Maps the source's columns onto the destination table's fields. After
// every change of either side the rows are mapped again automatically: by
// name (letter case aside), then by the name with ".", ":" and "\" made
// "_", then, when the counts agree, by position.
class TTableFieldMapController : public TDataConvertController {
public:
    TTableFieldMapController(TSourceOptions& source, TTableDestOptions& dest);

    std::string ClassName() const override { return "TTableFieldMapController"; }

    // The included rows into the source's column selection and the
    // destination's fields, in grid order.
    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;
    // The update key must be the field of an included row.
    bool CheckInput() override;

    void SourceChanged();
    void DestChanged();

private:
    void AutoMap();
    // The format the destination detects for the row's field in the source
    // column's sample, or none.
    void DetectFormat(int row);

    TSourceOptions& FSource;
    TTableDestOptions& FDest;
};
