#pragma once

#include "ui/wizard/USourceController.h"

class TDBDictionary;
class TTableSourceOptions;
class TTableSourceView;

// A source table chosen by schema and name.
class TTableSourceController : public TSourceController {
public:
    // The dictionary is the source side's, borrowed.
    TTableSourceController(TTableSourceOptions& source, TDBDictionary& dictionary)
        : FTableSource(source), FDictionary(dictionary)
    {
    }

    std::string ClassName() const override { return "TTableSourceController"; }

    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;

private:
    TTableSourceOptions& FTableSource;
    TDBDictionary& FDictionary;
};
