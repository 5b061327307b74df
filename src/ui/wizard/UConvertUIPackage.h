#pragma once

#include "ui/wizard/UUIPackage.h"

#include <memory>

class TConvertExecuteUIPackage;
class TConvertTypeOptions;

// The UI packages of one session's parts, made for its convert type: the
// source area, the destination area, the item map, the field map, the
// preview, the row selection, the run and the misc options. A kind of
// wizard that lacks a part gets a package without controls for it.
class TConvertUIPackage : public TUIPackage {
public:
    explicit TConvertUIPackage(const TConvertTypeOptions& type);
    ~TConvertUIPackage() override;

    // All eight to one form, in the order above.
    void Bind(QWidget& form) override;

    TUIPackage& SourceArea() const { return *FSourceArea; }
    TUIPackage& DestArea() const { return *FDestArea; }
    TUIPackage& ItemMap() const { return *FItemMap; }
    TUIPackage& FieldMap() const { return *FFieldMap; }
    TUIPackage& Preview() const { return *FPreview; }
    TUIPackage& RowsSelect() const { return *FRowsSelect; }
    TConvertExecuteUIPackage& Execute() const { return *FExecute; }
    TUIPackage& Misc() const { return *FMisc; }

private:
    std::unique_ptr<TUIPackage> FSourceArea;
    std::unique_ptr<TUIPackage> FDestArea;
    std::unique_ptr<TUIPackage> FItemMap;
    std::unique_ptr<TUIPackage> FFieldMap;
    std::unique_ptr<TUIPackage> FPreview;
    std::unique_ptr<TUIPackage> FRowsSelect;
    std::unique_ptr<TConvertExecuteUIPackage> FExecute;
    std::unique_ptr<TUIPackage> FMisc;
};
