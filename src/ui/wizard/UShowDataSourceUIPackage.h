#pragma once

#include "ui/wizard/UUIPackage.h"

#include <memory>

class TSampleGrid;

// A source (the origin: a table or a query package) with the optional grid
// that shows its first rows.
class TShowDataSourceUIPackage : public TUIPackage {
public:
    explicit TShowDataSourceUIPackage(std::unique_ptr<TUIPackage> origin) : FOrigin(std::move(origin)) {}

    void Bind(QWidget& form) override;

    TUIPackage& Origin() const { return *FOrigin; }
    TSampleGrid* grdData = nullptr;

private:
    std::unique_ptr<TUIPackage> FOrigin;
};
