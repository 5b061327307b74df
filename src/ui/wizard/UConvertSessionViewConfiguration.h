#pragma once

#include "model/UConvertSessionSaveLoadAgent.h"
#include "ui/wizard/UConvertSessionFormMapper.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;
class TConvertSession;
class TConvertSessionExecuteController;
class TConvertSessionObjectFactory;
class TConvertUIPackage;
class TDataConvertController;
class TGridPreviewController;
class TNToNItemMapController;
class TSessionManager;
class TTableDestController;
class TTableFieldMapController;

// The controllers of one wizard's session, one per part, each over its
// options and its UI package (bound to the pages before), with the change
// notifications between them: a new source reaches the destination, the
// field map and the preview (or, tables into tables, the item map); a new
// destination the field map (or the item map); a new field map the preview.
class TConvertSessionViewConfiguration {
public:
    // All borrowed; the factory's database sides list and describe tables.
    TConvertSessionViewConfiguration(TConvertSession& session, TConvertUIPackage& package,
                                     TConvertSessionObjectFactory& factory, TSessionManager& manager);
    ~TConvertSessionViewConfiguration();
    TConvertSessionViewConfiguration(const TConvertSessionViewConfiguration&) = delete;
    TConvertSessionViewConfiguration& operator=(const TConvertSessionViewConfiguration&) = delete;

    TConvertSessionFormMapper& FormMapper() { return FFormMapper; }
    TDataConvertController& SourceSet() const { return *FSourceSet; }
    TDataConvertController& DestSet() const;
    TDataConvertController& FieldMap() const;
    TConvertSessionExecuteController& Execute() const { return *FExecute; }
    // The item map of tables into tables, or none.
    TNToNItemMapController* ItemMap() const { return FItemMap; }

    void SaveAll();
    // Runs the session on the convert page.
    void Run();
    // `window` shows the run.
    void StopRun(QWidget& window);
    bool Running() const;
    // An SQL window on the target table (the last one of tables into
    // tables), owned by `owner`.
    void ViewResult(QWidget& owner);
    // After a run: the item map shows the tables the run created.
    void RefreshAfterRun();

    // The session file into the model and every page.
    void LoadSession(const std::string& fileName);
    // Checked pages saved under a name the user chooses; whether the file exists.
    bool SaveSession();
    // Whether the wizard may close: nothing to save, the user declined, or saved.
    bool CanClose();

private:
    template <class T> T& Add(std::unique_ptr<T> controller);

    TConvertSessionFormMapper FFormMapper;
    TConvertSessionSaveLoadAgent FAgent;
    std::vector<std::unique_ptr<TDataConvertController>> FControllers;
    TConvertSession& FSession;
    TConvertSessionObjectFactory& FFactory;
    TDataConvertController* FSourceSet = nullptr;
    TDataConvertController* FDestSet = nullptr;
    // The destination set's controller when it is one table, else none.
    TTableDestController* FDest = nullptr;
    TNToNItemMapController* FItemMap = nullptr;
    TTableFieldMapController* FFieldMap = nullptr;
    TGridPreviewController* FPreview = nullptr;
    TConvertSessionExecuteController* FExecute = nullptr;
};
