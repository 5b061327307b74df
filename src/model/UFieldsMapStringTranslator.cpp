#include "model/UFieldsMapStringTranslator.h"

#include "model/UDestOptions.h"
#include "model/UFieldEntryList.h"
#include "model/USourceOptions.h"
#include "util/UStrUtils.h"

std::string TFieldsMapStringTranslator::BuildText() const
{
    std::vector<TFieldEntryList::TEntry> entries;
    const TStringList& origin = SourceOptions->OriginColumnNames();
    for (int i = 0; i < origin.Count(); ++i) {
        // The table was created from the source, so field i is column i's.
        if (SourceOptions->IsColumnSelected(i))
            entries.push_back({"-1", origin[i], DestOptions->FieldName(i), DestOptions->FieldFormat(i), "0"});
        else
            entries.push_back({"0", origin[i], "", "", "0"});
    }
    return TFieldEntryList::Join(entries);
}

void TFieldsMapStringTranslator::ApplyText(const std::string& text) const
{
    SourceOptions->ClearSelection();
    DestOptions->ClearFields();
    // No field map (a table met for the first time) selects nothing, so
    // that the source's preparation selects every column.
    const auto entries = TFieldEntryList::Split(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& f = entries[i];
        if (Trim(f[0]).empty() || !StrToBool(f[0]))
            continue;
        TDestItemInfo info;
        info.FieldName = f.size() > 2 ? f[2] : std::string();
        info.Format = f.size() > 3 ? f[3] : std::string();
        info.Flag = f.size() > 4 && StrToBool(f[4]);
        SourceOptions->AddSelectedColumn(static_cast<int>(i), f.size() > 1 ? f[1] : std::string());
        DestOptions->AddFieldAutoFormat(info);
    }
}
