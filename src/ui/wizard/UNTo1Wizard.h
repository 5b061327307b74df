#pragma once

#include "ui/wizard/UNItemWizard.h"

#include <memory>

class TProgressBatchOutputer;
class TSetTableDlg;

// "Similar Tables To 1 Table": tables of one shape from a schema into one
// target table, mapped by the first table's columns; the run page counts
// the tables done on its second bar.
class TNTo1Wizard : public TNItemWizard {
    Q_OBJECT
public:
    enum TPage { pgSource, pgDest, pgSummary, pgConvert };

    TNTo1Wizard(TConvertSessionObjectFactory& factory, TSessionManager& manager, QWidget* parent = nullptr);
    ~TNTo1Wizard() override;

    TSetTableDlg& DestPage() const { return *FDestPage; }

protected:
    void BindPackages() override;
    bool Leave(int page) override;

private:
    TSetTableDlg* FDestPage;
    std::unique_ptr<TProgressBatchOutputer> FBatch;
};
