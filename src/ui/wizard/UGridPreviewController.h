#pragma once

#include "ui/wizard/UDataConvertController.h"

class TDestOptions;
class TSourceOptions;

// The preview of the summary page, shown again after every change of the
// source or the field map.
class TGridPreviewController : public TDataConvertController {
public:
    TGridPreviewController(TSourceOptions& source, TDestOptions& dest)
        : TDataConvertController(nullptr), FSource(source), FDest(dest)
    {
    }

    std::string ClassName() const override { return "TGridPreviewController"; }

    void UpdateView() override;
    void CreateView() override;

private:
    TSourceOptions& FSource;
    TDestOptions& FDest;
};
