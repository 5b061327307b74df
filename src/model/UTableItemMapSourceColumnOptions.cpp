/*
 * Loads the map's source table names from the first of three keys that yields a non-empty list; if
 * none does, the list is empty.
 */
#include "model/UTableItemMapSourceColumnOptions.h"

#include "model/USessionFileReader.h"

void TTableItemMapSourceColumnOptions::LoadFromFile(const TSessionFileReader& r)
{
    std::vector<std::string> names;
    for (const char* key : {"SelectedItems", "SelectedTables", "Tables"}) {
        names = r.ReadCommaText(key);
        if (!names.empty())
            break;
    }
    SetSourceNames(TStringList(std::move(names)));
}
