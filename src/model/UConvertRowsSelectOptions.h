#pragma once

#include "model/UDataConvertModel.h"

#include <cstdint>
#include <string>

class TSessionFileReader;

// How much of each source a unit reads: every row, or ("Part") SkipRows
// leading rows skipped and at most LoadRows rows read.
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    // "All" or "Part"; only "part" in any letter case selects rows.
    std::string LoadRowsType;
    // Most rows read per unit in "Part" mode (0 reads none).
    int LoadRows = 0;
    // Leading source rows skipped in "Part" mode.
    int SkipRows = 0;

    bool SelectsRows() const;
    // "Error: Skip rows (s) >= Total rows (t)" when "Part" mode would skip
    // every row of a source whose row count is known (> 0); empty otherwise.
    // An unknown count (<= 0) is not an error here: the rows are skipped by
    // reading them.
    std::string SkipRowsError(std::int64_t totalRows) const;

    std::string ClassName() const override { return "TConvertRowsSelectOptions"; }
    void SaveToFile(const std::string& fileName, const std::string& section) override;
    void LoadFromFile(const TSessionFileReader& file) override;
    bool IsSame(const TDataConvertModel& other) const override;
};
