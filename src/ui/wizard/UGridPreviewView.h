#pragma once

#include "ui/wizard/UDataConvertView.h"

class TDestOptions;
class TPreviewUIPackage;
class TSourceOptions;

// The summary page's preview: the source's first rows under the names of
// the fields they go to; columns that are not transferred are hidden.
class TGridPreviewView : public TDataConvertView {
public:
    explicit TGridPreviewView(TPreviewUIPackage& package) : FPackage(package) {}

    void Show(const TSourceOptions& source, const TDestOptions& dest);

private:
    TPreviewUIPackage& FPackage;
};
