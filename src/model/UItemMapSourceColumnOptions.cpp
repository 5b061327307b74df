/*
 * Works on the map's shared items. Setting the names rebuilds the whole list and drops any earlier
 * destinations and exclusions.
 */
#include "model/UItemMapSourceColumnOptions.h"

TStringList TItemMapSourceColumnOptions::SourceNames() const
{
    TStringList names;
    for (const auto& item : FItems)
        names.Add(item.SourceName);
    return names;
}

void TItemMapSourceColumnOptions::SetSourceNames(const TStringList& names)
{
    FItems.clear();
    for (const auto& name : names.Items())
        FItems.push_back({true, name, {}});
}
