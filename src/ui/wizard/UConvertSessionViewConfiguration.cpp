/*
 * Builds the controllers for a session's convert type, binds each one to its UI package and
 * connects their change notifications. Every controller goes through Add, which hands ownership to
 * FControllers and registers it with the form mapper in creation order. The save and load agent
 * works through that form mapper. The set type decides which members are filled: a single table
 * destination fills FDest, FFieldMap and FPreview, and tables into tables fill FItemMap. The
 * accessors and run commands forward to these members.
 */
#include "ui/wizard/UConvertSessionViewConfiguration.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDestSetOptions.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/USourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "ui/sql/UTableResultWindow.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertMiscController.h"
#include "ui/wizard/UConvertRowsSelectController.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UGridPreviewController.h"
#include "ui/wizard/UNToNItemMapController.h"
#include "ui/wizard/UNullItemMapController.h"
#include "ui/wizard/UQuerySourceController.h"
#include "ui/wizard/USchemaChoiceController.h"
#include "ui/wizard/USchemaContainController.h"
#include "ui/wizard/UShowDataSourceController.h"
#include "ui/wizard/UTableDestController.h"
#include "ui/wizard/UTableFieldMapController.h"
#include "ui/wizard/UTableSourceController.h"
#include "util/UExceptions.h"

namespace {

// The chooser of the session's source kind inside the part that samples it.
std::unique_ptr<TDataConvertController> NewSourceSetController(TSourceOptions& source, TDBObjectFactory& sourceSide,
                                                               const TConvertTypeOptions& type)
{
    // The dynamic type of the source options picks a table or a query controller. Any other kind
    // throws an error that names the convert type.
    std::unique_ptr<TSourceController> origin;
    if (auto* table = dynamic_cast<TTableSourceOptions*>(&source))
        origin = std::make_unique<TTableSourceController>(*table, sourceSide.GetDictionary());
    else if (auto* query = dynamic_cast<TQuerySourceOptions*>(&source))
        origin = std::make_unique<TQuerySourceController>(*query);
    else
        throw ETabrelayError("TConvertSessionViewConfiguration: no source page for " + type.DescribeForError());
    // The wrapper takes ownership of the origin controller.
    return std::make_unique<TShowDataSourceController>(source, std::move(origin));
}

// The part of the session as the kind its controller works on.
template <class T, class From> T& As(From& from)
{
    // It throws instead of returning null, so when the session's options do not fit the convert
    // type the constructor fails at once and names the class of the part.
    auto* to = dynamic_cast<T*>(&from);
    if (!to)
        throw ETabrelayError("TConvertSessionViewConfiguration: no pages for " + from.ClassName());
    return *to;
}

} // namespace

template <class T> T& TConvertSessionViewConfiguration::Add(std::unique_ptr<T> controller)
{
    // The reference is taken before the move, which leaves `controller` empty. The object keeps
    // its address inside FControllers, so the returned reference and the form mapper's pointer
    // stay valid.
    T& added = *controller;
    FFormMapper.Add(added);
    FControllers.push_back(std::move(controller));
    return added;
}

// FAgent receives FFormMapper. Members are initialized in declaration order, and FFormMapper is
// declared first, so it already exists when FAgent is made.
TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession& session, TConvertUIPackage& package,
                                                                   TConvertSessionObjectFactory& factory,
                                                                   TSessionManager& manager)
    : FAgent(session, manager, FFormMapper), FSession(session), FFactory(factory)
{
    const TConvertTypeOptions& type = session.ConvertTypeOptions();
    const auto setType = type.GetSetType();
    TSourceOptions& source = session.SourceSet().SourceOptions();

    // A 1-to-1 session gets a source page for a table or a query. Every other set type chooses
    // schemas from the source dictionary's schema list.
    if (setType == TConvertTypeOptions::SetType1To1)
        FSourceSet = &Add(NewSourceSetController(source, factory.SourceFactory(), type));
    else
        FSourceSet = &Add(std::make_unique<TSchemaChoiceController>(
            As<TSchemaChoiceOptions>(As<TNItemSourceSetOptions>(session.SourceSet()).Chooser()),
            factory.SourceFactory().GetDictionary().GetSchemas()));
    TDataConvertController* itemMap = nullptr;
    // Tables into tables get a schema container and an item map. Every other kind gets a table
    // destination, a null item map, a field map and a preview.
    if (setType == TConvertTypeOptions::SetTypeNToN) {
        auto& destSet = As<TNItemDestSetOptions>(session.DestSet());
        FDestSet = &Add(std::make_unique<TSchemaContainController>(
            As<TSchemaContainOptions>(destSet.Container()), factory.TargetFactory().GetDictionary().GetSchemas()));
        FItemMap = &Add(std::make_unique<TNToNItemMapController>(
            As<TNToNItemMapOptions>(session.ItemMap()), As<TNItemSourceSetOptions>(session.SourceSet()), destSet,
            factory.SourceFactory(), factory.TargetFactory()));
        itemMap = FItemMap;
    } else {
        auto& dest = As<TTableDestOptions>(session.DestSet().DestOptions());
        FDest = &Add(
            std::make_unique<TTableDestController>(dest, source, factory.TargetFactory(), factory.SourceFactory()));
        // FDestSet aliases FDest, so DestSet works for both kinds.
        FDestSet = FDest;
        // The null item map fills the item map slot, so itemMap is never null at InitUI below.
        itemMap = &Add(std::make_unique<TNullItemMapController>());
        FFieldMap = &Add(std::make_unique<TTableFieldMapController>(source, dest));
        FPreview = &Add(std::make_unique<TGridPreviewController>(source, dest));
    }
    // These three are added last for every kind, so they follow the kind's own parts in the form
    // mapper's order.
    TDataConvertController& rows = Add(std::make_unique<TConvertRowsSelectController>(session.RowsSelectOptions()));
    FExecute = &Add(
        std::make_unique<TConvertSessionExecuteController>(session, factory.SourceFactory(), factory.TargetFactory()));
    TDataConvertController& misc = Add(std::make_unique<TConvertMiscController>(session.MiscOptions()));

    // The packages were made from the same convert type, so each controller meets the kind of
    // package it expects.
    FSourceSet->InitUI(package.SourceArea());
    FDestSet->InitUI(package.DestArea());
    itemMap->InitUI(package.ItemMap());
    // FFieldMap and FPreview are set together and only for a table destination.
    if (FFieldMap) {
        FFieldMap->InitUI(package.FieldMap());
        FPreview->InitUI(package.Preview());
    }
    rows.InitUI(package.RowsSelect());
    FExecute->InitUI(package.Execute());
    misc.InitUI(package.Misc());

    // For tables into tables the item map hears both changes. The return skips the wiring below,
    // which uses FDest, FFieldMap and FPreview, all null here.
    if (FItemMap) {
        FSourceSet->OnChange = [this](QObject*) { FItemMap->SourceChanged(); };
        FDestSet->OnChange = [this](QObject*) { FItemMap->DestChanged(); };
        return;
    }
    // The destination is told first, then the field map, and the preview redraws last.
    FSourceSet->OnChange = [this](QObject*) {
        FDest->SourceChanged();
        FFieldMap->SourceChanged();
        FPreview->UpdateView();
    };
    FDest->OnChange = [this](QObject*) { FFieldMap->DestChanged(); };
    FFieldMap->OnChange = [this](QObject*) { FPreview->UpdateView(); };
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TDataConvertController& TConvertSessionViewConfiguration::DestSet() const
{
    return *FDestSet;
}

TDataConvertController& TConvertSessionViewConfiguration::FieldMap() const
{
    return *FFieldMap;
}

void TConvertSessionViewConfiguration::SaveAll()
{
    FFormMapper.SaveAll();
}

void TConvertSessionViewConfiguration::Run()
{
    FExecute->Run();
}

void TConvertSessionViewConfiguration::StopRun(QWidget& window)
{
    FExecute->StopRun(window);
}

bool TConvertSessionViewConfiguration::Running() const
{
    return FExecute->Running();
}

void TConvertSessionViewConfiguration::ViewResult(QWidget& owner)
{
    // A single table destination shows its own result. Otherwise the destination options are read
    // as a table destination; As throws if they are not one.
    if (FDest) {
        FDest->ViewResult(owner);
        return;
    }
    const auto& dest = As<TTableDestOptions>(FSession.DestSet().DestOptions());
    ShowTableResult(FFactory.TargetFactory(), dest.Schema(), dest.Table(), owner);
}

void TConvertSessionViewConfiguration::RefreshAfterRun()
{
    // Only the item map has anything to refresh after a run.
    if (FItemMap)
        FItemMap->RefreshAfterRun();
}

void TConvertSessionViewConfiguration::LoadSession(const std::string& fileName)
{
    FAgent.Load(fileName);
}

bool TConvertSessionViewConfiguration::SaveSession()
{
    return FAgent.Save();
}

bool TConvertSessionViewConfiguration::CanClose()
{
    return FAgent.CheckClose();
}
