/*
 * Forwards saving, loading and comparison to the single destination options.
 */
#include "model/U1ItemDestSetOptions.h"

void T1ItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    DestOptions().SaveToFile(fileName, section);
}

void T1ItemDestSetOptions::LoadFromFile(const TSessionFileReader& file)
{
    DestOptions().LoadFromFile(file);
    if (RefreshOnLoad)
        DestOptions().Refresh();
}

bool T1ItemDestSetOptions::IsSame(const TDataConvertModel& other) const
{
    // An object that is not a T1ItemDestSetOptions gives false without its options being compared.
    const auto* o = dynamic_cast<const T1ItemDestSetOptions*>(&other);
    return o && DestOptions().IsSame(o->DestOptions());
}
