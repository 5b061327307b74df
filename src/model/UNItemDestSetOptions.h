#pragma once

#include "model/UDestSetOptions.h"

class TSessionFileReader;

// Many destination items: a container (the tables of a schema) that points
// the one destination options object at each item in turn. Only the
// container is saved; the per-item options follow from it.
class TNItemDestSetOptions : public TDestSetOptions {
public:
    TNItemDestSetOptions(std::string itemType, std::unique_ptr<TDestOptions> destOptions,
                         std::unique_ptr<TDestSetContainOptions> container);

    std::string ClassName() const override { return "TNItemDestSetOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
    void Refresh() override;

    void ApplyItem(const TReferableItems& item) override;
    std::string GetDestName() const override { return FContainer->SchemaName(); }

    TDestSetContainOptions& Container() const { return *FContainer; }

private:
    std::unique_ptr<TDestSetContainOptions> FContainer;
};
