#pragma once

#include "ui/wizard/UDataConvertView.h"
#include "util/UStringList.h"
#include "values/UDateFormatParser.h"

class TShowDataSourceUIPackage;

// The source's first rows in the page's sample grid (when it has one).
class TShowDataSourceView : public TDataConvertView {
public:
    explicit TShowDataSourceView(TShowDataSourceUIPackage& package) : FPackage(package) {}

    void ShowSample(const TStringList& columns, const TSampleRows& rows);
    void ClearSample();

private:
    TShowDataSourceUIPackage& FPackage;
};
