#include "model/USourceItemsOptions.h"

#include "model/USessionFileReader.h"
#include "model/USessionFileWriter.h"
#include "model/USourceOptions.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

void TSourceItemsOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSessionFileWriter w(fileName, section);
    w.WriteCommaText("SelectedItems", SelectedItems.Items());
    w.Commit();
}

void TSourceItemsOptions::LoadFromFile(const std::string& fileName, const std::string& section)
{
    const TSessionFileReader r(fileName, section);
    SelectedItems.Clear();
    for (const char* key : {"SelectedItems", "Tables", "Collections"}) {
        if (!Trim(r.ReadString(key)).empty()) {
            SelectedItems = TStringList(r.ReadCommaText(key));
            return;
        }
    }
    SelectedItems = ItemsFromTableMaps(r.ReadString("TableMaps"));
}

TStringList TSourceItemsOptions::ItemsFromTableMaps(const std::string& value)
{
    const std::string text = value.find(';') == std::string::npos ? ReplaceAll(value, "#", ";") : value;
    TStringList items;
    // An empty value means no items: a set with nothing included must reopen.
    const TStringList entries = TSourceOptions::SplitBarList(text);
    for (const auto& entry : entries.Items()) {
        std::vector<std::string> fields;
        std::size_t pos = 0;
        for (std::size_t end; (end = entry.find(';', pos)) != std::string::npos; pos = end + 1)
            fields.push_back(entry.substr(pos, end - pos));
        fields.push_back(entry.substr(pos));
        const auto included = fields.size() >= 2 ? TryStrToBool(fields[0]) : std::nullopt;
        if (!included)
            throw EConvertError("Invalid TableMaps entry: " + entry);
        if (*included)
            items.Add(fields[1]);
    }
    return items;
}

bool TSourceItemsOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TSourceItemsOptions*>(&other);
    return o && SelectedItems == o->SelectedItems;
}
