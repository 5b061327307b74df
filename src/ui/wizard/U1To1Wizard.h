#pragma once

#include "ui/wizard/UConvertWizard.h"

class TPreviewSummaryDlg;
class TSetTableDlg;

// "Table To Table" and "Query To Table": the source page (a table or a
// query), the destination table with its field map, the summary, the run.
class T1To1Wizard : public TConvertWizard {
    Q_OBJECT
public:
    enum TPage { pgSource, pgDest, pgSummary, pgConvert };

    // convertType is "TableToTable" or "QueryToTable".
    T1To1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                QWidget* parent = nullptr);

    QWidget& SourcePage() const { return *FSourcePage; }
    TSetTableDlg& DestPage() const { return *FDestPage; }
    TPreviewSummaryDlg& SummaryPage() const { return *FSummaryPage; }

protected:
    void BindPackages() override;
    bool Leave(int page) override;
    void ShowSummary() override;

private:
    QWidget* FSourcePage;
    TSetTableDlg* FDestPage;
    TPreviewSummaryDlg* FSummaryPage;
};
