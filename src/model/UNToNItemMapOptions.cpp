/*
 * Runs a many-to-many map over the included entries of Items; a unit index counts only included
 * items and is turned back into a list position first. SetParts must come before saving, loading,
 * comparing or selecting, which call both parts directly.
 */
#include "model/UNToNItemMapOptions.h"

#include "log/ULog.h"
#include "log/ULogger.h"
#include "model/UDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/USessionFileReader.h"
#include "model/USourceSetChoiceOptions.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

void TNToNItemMapOptions::SetParts(std::unique_ptr<TItemMapSourceColumnOptions> source,
                                   std::unique_ptr<TItemMapDestColumnOptions> dest)
{
    FSourceColumns = std::move(source);
    FDestColumns = std::move(dest);
    // The parts get the sets already held, so parts attached after SetSourceSet or SetDestSet
    // still see them.
    FSourceColumns->SetSourceSet(SourceSet);
    FDestColumns->SetSourceSet(SourceSet);
    FDestColumns->SetDestSet(DestSet);
}

void TNToNItemMapOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    FSourceColumns->SaveToFile(fileName, section);
    FDestColumns->SaveToFile(fileName, section);
}

void TNToNItemMapOptions::LoadFromFile(const TSessionFileReader& file)
{
    FSourceColumns->LoadFromFile(file);
    FDestColumns->LoadFromFile(file);
}

bool TNToNItemMapOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TNToNItemMapOptions*>(&other);
    return o && FSourceColumns->IsSame(*o->FSourceColumns) && FDestColumns->IsSame(*o->FDestColumns);
}

void TNToNItemMapOptions::SetSourceSet(TSourceSetOptions* set)
{
    TItemMapOptions::SetSourceSet(set);
    // SetParts sets both parts together, so checking one is enough here.
    if (FSourceColumns) {
        FSourceColumns->SetSourceSet(set);
        FDestColumns->SetSourceSet(set);
    }
}

void TNToNItemMapOptions::SetDestSet(TDestSetOptions* set)
{
    TItemMapOptions::SetDestSet(set);
    if (FDestColumns)
        FDestColumns->SetDestSet(set);
}

int TNToNItemMapOptions::ItemCount() const
{
    int count = 0;
    for (const auto& item : Items)
        count += item.Included ? 1 : 0;
    return count;
}

int TNToNItemMapOptions::OriginIndex(int index) const
{
    int seen = 0;
    // With Included true, false, true, unit 1 maps to position 2; an index past the included count
    // throws.
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Included && seen++ == index)
            return static_cast<int>(i);
    throw ETabrelayError("TNToNItemMapOptions.GetOriginIndex(" + std::to_string(index) + ")");
}

void TNToNItemMapOptions::SelectItem(int index)
{
    const int b = OriginIndex(index);
    const std::string src = Items[static_cast<std::size_t>(b)].SourceName;
    std::string dst = FDestColumns->DestNameOf(b);
    auto* sources = dynamic_cast<TNItemSourceSetOptions*>(SourceSet);
    if (!sources)
        throw ETabrelayError("TNToNItemMapOptions.SelectItem needs a many-item source set");
    // The source set is selected by the item's name, looked up in its chooser, not by position b.
    sources->SelectItem(sources->IndexOfItem(src));
    // The placeholder, in any letter case, takes the chooser's name for the source item.
    if (SameText(dst, "To Be Created"))
        dst = sources->Chooser().ItemToSourceName(src);
    try {
        // On failure the assignment never happens, so dst keeps the name it had before the call.
        dst = FDestColumns->PrepareDestTable(dst, DefaultFieldType);
    } catch (const std::exception& e) {
        // The unit goes on with the name; it fails when the table cannot be
        // read. The run's log says why it was not made.
        const std::string text = "The target table " + dst +
                                 " could not be created; the unit goes on with a table of that name if there is "
                                 "one: " +
                                 e.what();
        TLog::Global().Error(text);
        TLog::GetLogger("cmdline").Warn(text);
    }
    // The destination set is retargeted at the prepared name before the field map of this source
    // is stored or applied.
    DestSet->ApplyItem({src, dst});
    FDestColumns->SaveOrLoadFieldsMap(src);
}

std::string TNToNItemMapOptions::ItemName(int index) const
{
    return Items[static_cast<std::size_t>(OriginIndex(index))].SourceName;
}

std::string TNToNItemMapOptions::DestinationKey(int index) const
{
    const int b = OriginIndex(index);
    const std::string dst = FDestColumns->DestNameOf(b);
    // Lower-casing makes "Orders" and "ORDERS" one key, so those units never run together.
    if (!SameText(dst, "To Be Created"))
        return LowerCase(dst);
    const std::string& src = Items[static_cast<std::size_t>(b)].SourceName;
    const auto* sources = dynamic_cast<const TNItemSourceSetOptions*>(SourceSet);
    // For a placeholder the key is the name the table would get; without a many-item source set,
    // the source name is used.
    return LowerCase(sources ? sources->Chooser().ItemToSourceName(src) : src);
}

void TNToNItemMapOptions::AfterRun()
{
    FDestColumns->AfterRun();
}
