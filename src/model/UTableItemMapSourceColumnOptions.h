#pragma once

#include "model/UItemMapSourceColumnOptions.h"

// The tables of a schema set as the map's source items.
class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions {
public:
    using TItemMapSourceColumnOptions::TItemMapSourceColumnOptions;

    std::string ClassName() const override { return "TTableItemMapSourceColumnOptions"; }
    // The names of "SelectedItems", else of the older "SelectedTables",
    // else of "Tables".
    void LoadFromFile(const std::string& fileName, const std::string& section) override;
};
