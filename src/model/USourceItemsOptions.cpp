/*
 * Saves and loads the selected source items of one section and compares two option objects by
 * their selection. When reading, older keys are used as fallbacks.
 */
#include "model/USourceItemsOptions.h"

#include "model/UFieldEntryList.h"
#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

void TSourceItemsOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteCommaText("SelectedItems", SelectedItems.Items());
    w.Commit();
}

void TSourceItemsOptions::LoadFromFile(const TSessionFileReader& r)
{
    SelectedItems.Clear();
    for (const char* key : {"SelectedItems", "Tables", "Collections"}) {
        // The first key holding non-blank text wins, e.g. "Tables" is read only when
        // "SelectedItems" is blank.
        if (!Trim(r.ReadString(key)).empty()) {
            SelectedItems = TStringList(r.ReadCommaText(key));
            return;
        }
    }
    SelectedItems = ItemsFromTableMaps(r.ReadString("TableMaps"));
}

TStringList TSourceItemsOptions::ItemsFromTableMaps(const std::string& value)
{
    // A value containing ";" is split at ";"; any other value is taken to use "#".
    const char separator = value.find(';') == std::string::npos ? '#' : ';';
    TStringList items;
    // An empty value means no items: a set with nothing included must reopen.
    for (const auto& fields : TFieldEntryList::Split(value, separator)) {
        // An entry needs at least two fields, and its first field must read as a boolean:
        // "1;Orders" adds Orders, while "0;Orders" adds nothing.
        const auto included = fields.size() >= 2 ? TryStrToBool(fields[0]) : std::nullopt;
        if (!included)
            throw EConvertError("Invalid TableMaps entry: " + TFieldEntryList::JoinEntry(fields, separator));
        if (*included)
            items.Add(fields[1]);
    }
    return items;
}

bool TSourceItemsOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceItemsOptions*>(&other);
    // An object of another class is never the same.
    return o && SelectedItems == o->SelectedItems;
}
