#include "model/UNItemSourceSetOptions.h"

#include "model/USessionFileReader.h"
#include "util/UExceptions.h"

TNItemSourceSetOptions::TNItemSourceSetOptions(std::string itemType, std::string setType,
                                               std::unique_ptr<TSourceOptions> options,
                                               std::unique_ptr<TSourceSetChoiceOptions> chooser)
    : TSourceSetOptions(std::move(itemType), std::move(options)), FSetType(std::move(setType)),
      FChooser(std::move(chooser))
{
    if (!FChooser)
        throw ETabrelayError("TNItemSourceSetOptions needs a chooser");
    SourceOptions().SetSetType(FSetType);
}

void TNItemSourceSetOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    // The chooser owns the schema keys; the options write them last, so they
    // must hold the chooser's values even if no item was ever applied.
    FChooser->ApplySharedKeys(SourceOptions());
    FChooser->SaveToFile(fileName, section);
    SourceOptions().SaveToFile(fileName, section);
}

void TNItemSourceSetOptions::LoadFromFile(const TSessionFileReader& file)
{
    FChooser->LoadFromFile(file);
    // Many-to-many files written without per-table options keep the
    // options' defaults.
    if (FSetType == "SetTypeNTo1" || file.ValueExists("MapColumns"))
        SourceOptions().LoadFromFile(file);
    // A set with no chosen item must still reopen; it has nothing to read.
    if (FChooser->ItemCount() == 0)
        return;
    // The whole item, schema too: a many-to-many file may hold no options.
    FChooser->ApplyItem(SourceOptions(), 0);
    if (RefreshOnLoad)
        SourceOptions().Refresh();
}

bool TNItemSourceSetOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TNItemSourceSetOptions*>(&other);
    // The options stand at whichever item ran last; a file reopens at the
    // first. The items themselves are the chooser's.
    return o && FChooser->IsSame(*o->FChooser) && SourceOptions().IsSameBesidesItem(o->SourceOptions());
}

void TNItemSourceSetOptions::SelectItem(int index)
{
    FChooser->ApplyItem(SourceOptions(), index);
    if (FSetType == "SetTypeNToN")
        SourceOptions().ClearSelectionUnlessMapColumns();
    SourceOptions().Refresh();
}
