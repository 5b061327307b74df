#pragma once

#include "ui/wizard/UConvertWizard.h"

class TNItemSourceSetOptions;
class TOutputAllDlg;
class TPreviewSummaryDlg;
class TSelectSourceDBSchemaDlg;

// The wizards of many source tables: the source set page first, then the
// pages of the subclass, then the summary and the run page of all tables.
class TNItemWizard : public TConvertWizard {
    Q_OBJECT
public:
    TSelectSourceDBSchemaDlg& SourceSetPage() const { return *FSourcePage; }
    TPreviewSummaryDlg& SummaryPage() const { return *FSummaryPage; }
    TOutputAllDlg& OutputAllPage() const { return *FOutputAll; }

protected:
    TNItemWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, const std::string& convertType,
                 QWidget* parent);

    // The summary page (taken over), then the run page.
    void AddSummaryPages(TPreviewSummaryDlg* summary);
    // The source set, row selection, misc and run packages to their pages.
    void BindCommonPackages();
    // Next on the source set page: the choice taken and checked, the first
    // table read, and the later pages told.
    bool LeaveSourceSet();
    void ShowSummary() override;

    TNItemSourceSetOptions& SourceSet() const;

private:
    TSelectSourceDBSchemaDlg* FSourcePage;
    TPreviewSummaryDlg* FSummaryPage = nullptr;
    TOutputAllDlg* FOutputAll = nullptr;
};
