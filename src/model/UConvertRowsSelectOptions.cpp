/*
 * Decides whether a unit reads only part of each source and checks that a partial read would not
 * skip every known row. It also persists the row-selection type, the row count and the skip count
 * as one section of a session file.
 */
#include "model/UConvertRowsSelectOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UStrUtils.h"

bool TConvertRowsSelectOptions::SelectsRows() const
{
    // The check ignores letter case, so "Part" and "PART" both select rows; any other value, empty
    // included, reads every row.
    return LowerCase(LoadRowsType) == "part";
}

std::string TConvertRowsSelectOptions::SkipRowsError(std::int64_t totalRows) const
{
    // SkipRows is widened before 1 is added, so a SkipRows of INT_MAX cannot overflow. With
    // SkipRows 10, a total of 10 gives the error and a total of 11 does not.
    if (!SelectsRows() || totalRows <= 0 || totalRows >= static_cast<std::int64_t>(SkipRows) + 1)
        return {};
    return "Error: Skip rows (" + std::to_string(SkipRows) + ") >= Total rows (" + std::to_string(totalRows) + ")";
}

void TConvertRowsSelectOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteString("LoadRowsType", LoadRowsType);
    w.WriteInteger("LoadRows", LoadRows);
    w.WriteInteger("SkipRows", SkipRows);
    w.Commit();
}

void TConvertRowsSelectOptions::LoadFromFile(const TSessionFileReader& file)
{
    const TSessionFileReader r = file.InSection(file.Section(), TSessionFileReader::TValueLimit::Standard);
    LoadRowsType = r.ReadString("LoadRowsType");
    LoadRows = r.ReadInt("LoadRows", 0);
    SkipRows = r.ReadInt("SkipRows", 0);
}

bool TConvertRowsSelectOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
    return o && LoadRowsType == o->LoadRowsType && LoadRows == o->LoadRows && SkipRows == o->SkipRows;
}
