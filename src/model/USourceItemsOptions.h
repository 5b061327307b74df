#pragma once

#include "model/UDataConvertModel.h"
#include "util/UStringList.h"

#include <string>

class TSessionFileReader;

// The names of the chosen source items, in order.
class TSourceItemsOptions : public TDataConvertModel {
public:
    std::string ClassName() const override { return "TSourceItemsOptions"; }

    void SaveToFile(const std::string& fileName, const std::string& section) override;
    // SelectedItems, else the older keys "Tables", "Collections" and, in the
    // item map's form, "TableMaps".
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;

    // The included source tables of a "TableMaps" value: entries split at
    // "|", fields at ";" ("#" in files without ";"); field 0 says whether
    // the table is included, field 1 names it. Raises EConvertError for an
    // entry that is not of that form.
    static TStringList ItemsFromTableMaps(const std::string& value);

    TStringList SelectedItems;
};
