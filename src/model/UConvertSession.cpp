/*
 * Owns the six option parts of a convert session in a fixed order and routes save, load and
 * compare of the whole session through every part in that order. The constructor lets the factory
 * choose the set and item-map types for the convert type, then wires the item map to both sets. A
 * run calls ConfigOne for each unit, then CanConvertCurrent and AfterConvertOne, through the one
 * shared item. CopyPartsFrom gives a session over other connections the same settings by a round
 * trip through a temporary session file.
 */
#include "model/UConvertSession.h"

#include "db/UDBObjectFactory.h"
#include "log/ULog.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDestSetOptions.h"
#include "model/UItemMapOptions.h"
#include "model/UOptionsConvertItem.h"
#include "model/USessionFile.h"
#include "model/USessionFileReader.h"
#include "model/USessionKinds.h"
#include "model/USourceSetOptions.h"
#include "settings/URunSettings.h"
#include "util/UFileIO.h"

#include <filesystem>

namespace {

// Keeps the typed view of a part while the list owns it.
template <class T> T* Own(std::vector<std::unique_ptr<TDataConvertModel>>& models, std::unique_ptr<T> part)
{
    // The pointer is taken before the move, after which the unique_ptr is empty; it stays valid as
    // long as the list owns the part.
    T* raw = part.get();
    models.push_back(std::move(part));
    return raw;
}

} // namespace

TConvertSession::TConvertSession(TConvertSessionObjectFactory& factory,
                                 std::unique_ptr<TConvertTypeOptions> convertType)
    : FFactory(factory)
{
    // Made before any is owned by the list, so that the options are read
    // for the choices while they are still at hand.
    auto sourceSet = factory.NewSourceSetOptions(*convertType);
    auto destSet = factory.NewDestSetOptions(*convertType);
    auto itemMap = factory.NewItemMapOptions(*convertType);
    // The order of these pushes is the order FModels keeps, and SaveParts, LoadParts and the
    // index-by-index IsSame all follow it.
    FConvertType = Own(FModels, std::move(convertType));
    FSourceSet = Own(FModels, std::move(sourceSet));
    FDestSet = Own(FModels, std::move(destSet));
    FItemMap = Own(FModels, std::move(itemMap));
    FRowsSelect = Own(FModels, std::make_unique<TConvertRowsSelectOptions>());
    FMisc = Own(FModels, std::make_unique<TConvertMiscOptions>());
    FItem = std::make_unique<TOptionsConvertItem>();
    // The item map gets raw pointers to the sets, which live as long as this session does.
    FItemMap->SetSourceSet(FSourceSet);
    FItemMap->SetDestSet(FDestSet);
}

TConvertSession::~TConvertSession() = default;

std::string TConvertSession::SectionName() const
{
    // Sessions with no section name use the default section, so save and load agree on where the
    // parts go.
    return Section.empty() ? std::string(TSessionKinds::DefaultSection) : Section;
}

void TConvertSession::SaveToFile(const std::string& fileName)
{
    FileName = fileName;
    AddRecentFile(fileName);
    // The backup, and all parts at once: a failed save leaves the old file.
    TSessionFile::Save(fileName, [this](const std::string& work) { SaveParts(work); });
}

void TConvertSession::SaveParts(const std::string& fileName)
{
    const std::string section = SectionName();
    for (const auto& model : FModels)
        model->SaveToFile(fileName, section);
}

void TConvertSession::LoadFromFile(const std::string& fileName)
{
    LoadFromFile(TSessionFileReader(fileName, std::string()));
}

void TConvertSession::LoadFromFile(const TSessionFileReader& file)
{
    FileName = file.FileName();
    AddRecentFile(FileName);
    LoadParts(file, RefreshOnLoad);
}

void TConvertSession::LoadForCompare(const std::string& fileName)
{
    // Unlike LoadFromFile, this leaves FileName and the recent list alone and never refreshes from
    // a database.
    LoadParts(TSessionFileReader(fileName, std::string()), false);
}

void TConvertSession::LoadParts(const TSessionFileReader& file, bool refresh)
{
    // Both sets get the refresh choice before any part loads, so they match the loop below.
    FSourceSet->RefreshOnLoad = refresh;
    FDestSet->RefreshOnLoad = refresh;
    const TSessionFileReader section = file.InSection(SectionName());
    for (const auto& model : FModels) {
        model->LoadFromFile(section);
        if (refresh)
            model->Refresh();
    }
    // Only an empty type is filled in, so a type stored in the file wins over the one derived from
    // the extension.
    if (FConvertType->ConvertType.empty())
        FConvertType->ConvertType = TSessionKinds::TypeFromFileName(file.FileName());
}

bool TConvertSession::IsSame(const TTaskSession& other) const
{
    const auto* o = dynamic_cast<const TConvertSession*>(&other);
    // A session of another class, or one with a different part count, never compares as the same.
    if (!o || o->FModels.size() != FModels.size())
        return false;
    for (std::size_t i = 0; i < FModels.size(); ++i)
        if (!FModels[i]->IsSame(*o->FModels[i]))
            return false;
    return true;
}

bool TConvertSession::IsBlank() const
{
    // A session that has a file name never counts as blank.
    if (!FileName.empty())
        return false;
    // The unit count first: it needs no connection.
    return ItemCount() == 0 || FDestSet->GetDestName().empty();
}

std::unique_ptr<TTaskSession> TConvertSession::NewSessionOfSameType() const
{
    return FFactory.NewSession(*FConvertType);
}

std::string TConvertSession::Description() const
{
    return "From : " + FSourceSet->GetSourceName() + "\r\nTo : " + FDestSet->GetDestName();
}

void TConvertSession::CopyPartsFrom(TConvertSession& other)
{
    // The section is copied first so that SaveParts writes, and LoadParts reads, the same section
    // of the temporary file.
    Section = other.Section;
    FileName = other.FileName;
    // Private (0600): the parts may name connections.
    const std::string path =
        WriteTempFileNextTo((std::filesystem::temp_directory_path() / "tabrelay-unit.session").string(), "\r\n");
    try {
        other.SaveParts(path);
        // Refreshes through this session's own factory connections; the temporary file is removed
        // whether the load succeeds or throws.
        LoadParts(TSessionFileReader(path, std::string()), true);
    } catch (...) {
        std::filesystem::remove(path);
        throw;
    }
    std::filesystem::remove(path);
}

std::string TConvertSession::DestinationKey(int index) const
{
    return FItemMap->DestinationKey(index);
}

std::string TConvertSession::ItemName(int index) const
{
    return FItemMap->ItemName(index);
}

int TConvertSession::ItemCount() const
{
    return FItemMap->ItemCount();
}

void TConvertSession::ConfigOne(int index, const TRunSettings& settings)
{
    FItemMap->DefaultFieldType = settings.DefaultFieldType;
    FItemMap->SelectItem(index);
    LogModels();
    // Any session with more than one unit marks the item as one of many.
    FItem->IsMultiItem = ItemCount() > 1;
    FItem->SourceOptions = &FSourceSet->SourceOptions();
    FItem->DestOptions = &FDestSet->DestOptions();
    FItem->RowsSelectOptions = FRowsSelect;
    FItem->MiscOptions = FMisc;
}

void TConvertSession::AfterConvertOne(int /*index*/)
{
    FItemMap->AfterRun();
}

bool TConvertSession::CanConvertCurrent()
{
    return Item().CanConvert();
}

std::string TConvertSession::SourceItemName() const
{
    return FSourceSet->SourceOptions().GetItemName();
}

std::string TConvertSession::DestItemName() const
{
    return FDestSet->DestOptions().GetItemName();
}

std::string TConvertSession::UnitLabel() const
{
    return FSourceSet->SourceOptions().GetSourceName();
}

TConvertItem& TConvertSession::Item()
{
    return *FItem;
}

TConnection& TConvertSession::SourceConnection() const
{
    return FFactory.SourceFactory().GetConnection();
}

TConnection& TConvertSession::TargetConnection() const
{
    return FFactory.TargetFactory().GetConnection();
}

void TConvertSession::LogModels() const
{
    for (const auto& model : FModels)
        TLog::Global().Debug(model->GetDescription());
}
