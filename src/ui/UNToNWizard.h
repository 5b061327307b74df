#pragma once

#include "ui/UNItemWizard.h"

#include <memory>

class TGridBatchOutputer;
class TItemMapDlg;
class TNToNItemMapController;
class TSchemaContainController;
class TSelectDestDBSchemaDlg;

// "Tables To Tables": tables of a schema into tables of a target schema,
// existing ones or ones the run creates, each with its own field map. The
// run page shows the tables with each one's outcome and rows as they end.
class TNToNWizard : public TNItemWizard {
    Q_OBJECT
public:
    enum TPage { pgSource, pgDest, pgMap, pgSummary, pgConvert };

    TNToNWizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent = nullptr);
    ~TNToNWizard() override;

    TSelectDestDBSchemaDlg& DestSetPage() const { return *FDestPage; }
    TItemMapDlg& MapPage() const { return *FMapPage; }
    TNToNItemMapController& ItemMap() const { return *FItemMap; }

protected:
    bool Leave(int page) override;
    // The last table written, in an SQL window.
    void ViewResult() override;
    // Created tables take the place of "To Be Created"; the map page shows
    // the outcomes from now on.
    void AfterRun() override;

private:
    TSelectDestDBSchemaDlg* FDestPage;
    TItemMapDlg* FMapPage;
    TSchemaContainController* FDest = nullptr;
    TNToNItemMapController* FItemMap = nullptr;
    std::unique_ptr<TGridBatchOutputer> FBatch;
};
