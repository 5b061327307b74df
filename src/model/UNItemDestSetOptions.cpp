/*
 * Forwards saving, loading, comparison and refresh to the owned container. ApplyItem lets the
 * container retarget the options at one item, then refreshes them so their derived state matches
 * it.
 */
#include "model/UNItemDestSetOptions.h"

TNItemDestSetOptions::TNItemDestSetOptions(std::string itemType, std::unique_ptr<TDestOptions> destOptions,
                                           std::unique_ptr<TDestSetContainOptions> container)
    : TDestSetOptions(std::move(itemType), std::move(destOptions)), FContainer(std::move(container))
{
}

void TNItemDestSetOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    FContainer->SaveToFile(fileName, section);
}

void TNItemDestSetOptions::LoadFromFile(const TSessionFileReader& file)
{
    FContainer->LoadFromFile(file);
}

bool TNItemDestSetOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TNItemDestSetOptions*>(&other);
    // Only the containers are compared, matching what is saved; destination options that differ
    // still count as the same.
    return o && FContainer->IsSame(*o->FContainer);
}

void TNItemDestSetOptions::Refresh()
{
    FContainer->Refresh();
}

void TNItemDestSetOptions::ApplyItem(const TReferableItems& item)
{
    FContainer->ApplyItem(DestOptions(), item);
    DestOptions().Refresh();
}
