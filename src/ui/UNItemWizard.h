#pragma once

#include "ui/UConvertWizard.h"

class TNItemSourceSetOptions;
class TOutputAllDlg;
class TPreviewSummaryDlg;
class TSchemaChoiceController;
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

    // The summary page (taken over) with its row and log options, then the
    // run page.
    void AddSummaryPages(TPreviewSummaryDlg* summary);
    // Next on the source set page: the choice taken and checked, the first
    // table read, and the later pages told.
    bool LeaveSourceSet();
    void ShowSummary() override;

    TNItemSourceSetOptions& SourceSet() const;
    TSchemaChoiceController& SourceController() const { return *FSource; }

private:
    TSelectSourceDBSchemaDlg* FSourcePage;
    TSchemaChoiceController* FSource;
    TPreviewSummaryDlg* FSummaryPage = nullptr;
    TOutputAllDlg* FOutputAll = nullptr;
};
