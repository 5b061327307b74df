#include "model/UTableItemMapSourceColumnOptions.h"

#include "model/USessionFileReader.h"

void TTableItemMapSourceColumnOptions::LoadFromFile(const std::string& fileName, const std::string& section)
{
    const TSessionFileReader r(fileName, section);
    std::vector<std::string> names;
    for (const char* key : {"SelectedItems", "SelectedTables", "Tables"}) {
        names = r.ReadCommaText(key);
        if (!names.empty())
            break;
    }
    SetSourceNames(TStringList(std::move(names)));
}
