#pragma once

#include "model/UItemMapSourceColumnOptions.h"

class TSessionFileReader;

// The tables of a schema set as the map's source items.
class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions {
public:
    using TItemMapSourceColumnOptions::TItemMapSourceColumnOptions;

    std::string ClassName() const override { return "TTableItemMapSourceColumnOptions"; }
    // The names of "SelectedItems", else of the older "SelectedTables",
    // else of "Tables".
    void LoadFromFile(const TSessionFileReader& file) override;
};
