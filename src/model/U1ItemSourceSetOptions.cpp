/*
 * Forwards saving, loading and comparison to the single source options.
 */
#include "model/U1ItemSourceSetOptions.h"

void T1ItemSourceSetOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    SourceOptions().SaveToFile(fileName, section);
}

void T1ItemSourceSetOptions::LoadFromFile(const TSessionFileReader& file)
{
    SourceOptions().LoadFromFile(file);
    // With RefreshOnLoad off, the options stay exactly as read from the file.
    if (RefreshOnLoad)
        SourceOptions().Refresh();
}

bool T1ItemSourceSetOptions::IsSame(const TDataConvertModel& other) const
{
    // Any other kind of model gives false before its options are compared.
    const auto* o = dynamic_cast<const T1ItemSourceSetOptions*>(&other);
    return o && SourceOptions().IsSame(o->SourceOptions());
}
