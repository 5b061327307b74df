#pragma once

#include "ui/wizard/UDataConvertController.h"

class QWidget;
class TDBObjectFactory;
class TSourceOptions;
class TTableDestOptions;

// The destination table part. It follows the source (the table of the
// source's name is chosen when the target has it), whose options also make
// a new table.
class TTableDestController : public TDataConvertController {
public:
    // The factories are borrowed: the target's lists the tables, the
    // source's describes the source table for "Create New Table".
    TTableDestController(TTableDestOptions& dest, TSourceOptions& source, TDBObjectFactory& targetFactory,
                         TDBObjectFactory& sourceFactory);

    std::string ClassName() const override { return "TTableDestController"; }

    void UpdateModel() override;
    void UpdateView() override;
    void CreateView() override;

    // The source changed: choose the table of its name when there is one.
    void SourceChanged();
    // An SQL window on the target that selects every row of the table.
    void ViewResult(QWidget& owner);

private:
    TTableDestOptions& FDest;
    TSourceOptions& FSource;
    TDBObjectFactory& FTargetFactory;
    TDBObjectFactory& FSourceFactory;
};
