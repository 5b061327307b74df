#pragma once

#include "ui/wizard/UNItemWizard.h"

#include <memory>

class TGridBatchOutputer;
class TItemMapDlg;
class TNToNItemMapController;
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
    TNToNItemMapController& ItemMap() const;

protected:
    void BindPackages() override;
    bool Leave(int page) override;

private:
    TSelectDestDBSchemaDlg* FDestPage;
    TItemMapDlg* FMapPage;
    std::unique_ptr<TGridBatchOutputer> FBatch;
};
