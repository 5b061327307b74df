/*
 * Builds the controllers of a one-to-one session's pages, registers each with the form mapper and
 * keeps ownership of all of them. Each controller is bound to its package area, then change
 * handlers chain them: a source change updates the target, field map and preview; a target change
 * updates the field map; a field map change updates the preview. Running, stopping and viewing the
 * result go to the execute and target controllers, and loading, saving and closing go to the
 * session agent.
 */
#include "ui/UConvertSessionViewConfiguration.h"

#include "db/UDBObjectFactory.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDestSetOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USourceSetOptions.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "ui/UConvertExecuteUIPackage.h"
#include "ui/UConvertMiscController.h"
#include "ui/UConvertRowsSelectController.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UGridPreviewController.h"
#include "ui/UNullItemMapController.h"
#include "ui/UQuerySourceController.h"
#include "ui/UShowDataSourceController.h"
#include "ui/UTableDestController.h"
#include "ui/UTableFieldMapController.h"
#include "ui/UTableSourceController.h"
#include "util/UExceptions.h"

namespace {

// The chooser of the session's source kind inside the part that samples it.
std::unique_ptr<TDataConvertController> NewSourceSetController(TSourceOptions& source, TDBObjectFactory& sourceSide,
                                                               const TConvertTypeOptions& type)
{
    // Table and query sources each get their own chooser; any other kind of source is refused with
    // the convert type named.
    std::unique_ptr<TSourceController> origin;
    if (auto* table = dynamic_cast<TTableSourceOptions*>(&source))
        origin = std::make_unique<TTableSourceController>(*table, sourceSide.GetDictionary());
    else if (auto* query = dynamic_cast<TQuerySourceOptions*>(&source))
        origin = std::make_unique<TQuerySourceController>(*query);
    else
        throw ETabrelayError("TConvertSessionViewConfiguration: no source page for " + type.DescribeForError());
    // The chooser is wrapped in the controller that samples the source.
    return std::make_unique<TShowDataSourceController>(source, std::move(origin));
}

} // namespace

template <class T> T& TConvertSessionViewConfiguration::Add(std::unique_ptr<T> controller)
{
    // The reference stays valid after the move, since the object lives on in FControllers for the
    // configuration's lifetime.
    T& added = *controller;
    FFormMapper.Add(added);
    FControllers.push_back(std::move(controller));
    return added;
}

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession& session, TConvertUIPackage& package,
                                                                   TConvertSessionObjectFactory& factory,
                                                                   TSessionManager& manager)
    : FAgent(session, manager, FFormMapper)
{
    const TConvertTypeOptions& type = session.ConvertTypeOptions();
    // Only one-to-one types have pages here; any other set type raises ETabrelayError.
    if (type.GetSetType() != TConvertTypeOptions::SetType1To1)
        throw ETabrelayError("TConvertSessionViewConfiguration: no pages for " + type.DescribeForError());
    TSourceOptions& source = session.SourceSet().SourceOptions();
    // A target that is not a table raises std::bad_cast.
    auto& dest = dynamic_cast<TTableDestOptions&>(session.DestSet().DestOptions());

    // Every controller exists and is registered before any InitUI, so one area's setup can rely on
    // the others.
    FSourceSet = &Add(NewSourceSetController(source, factory.SourceFactory(), type));
    FDest =
        &Add(std::make_unique<TTableDestController>(dest, source, factory.TargetFactory(), factory.SourceFactory()));
    // An item map controller is still created, so the item map area is set up even though
    // one-to-one maps no items.
    TDataConvertController& itemMap = Add(std::make_unique<TNullItemMapController>());
    FFieldMap = &Add(std::make_unique<TTableFieldMapController>(source, dest));
    FPreview = &Add(std::make_unique<TGridPreviewController>(source, dest));
    TDataConvertController& rows = Add(std::make_unique<TConvertRowsSelectController>(session.RowsSelectOptions()));
    FExecute = &Add(
        std::make_unique<TConvertSessionExecuteController>(session, factory.SourceFactory(), factory.TargetFactory()));
    TDataConvertController& misc = Add(std::make_unique<TConvertMiscController>(session.MiscOptions()));

    FSourceSet->InitUI(package.SourceArea());
    FDest->InitUI(package.DestArea());
    itemMap.InitUI(package.ItemMap());
    FFieldMap->InitUI(package.FieldMap());
    FPreview->InitUI(package.Preview());
    rows.InitUI(package.RowsSelect());
    FExecute->InitUI(package.Execute());
    misc.InitUI(package.Misc());

    // Wired last, so the setup above triggers none of these updates.
    FSourceSet->OnChange = [this](QObject*) {
        FDest->SourceChanged();
        FFieldMap->SourceChanged();
        FPreview->UpdateView();
    };
    // A target change updates only the field map; the preview follows through the field map's own
    // handler.
    FDest->OnChange = [this](QObject*) { FFieldMap->DestChanged(); };
    FFieldMap->OnChange = [this](QObject*) { FPreview->UpdateView(); };
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TDataConvertController& TConvertSessionViewConfiguration::DestSet() const
{
    return *FDest;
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
    FDest->ViewResult(owner);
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
