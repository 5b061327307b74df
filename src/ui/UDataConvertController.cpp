/*
 * Shared load, save and notify steps of page controllers, and the path a failed check takes to
 * show its message. Load and save wrap the subclass's UpdateView and UpdateModel, log the real
 * cause and raise a fixed message.
 */
#include "ui/UDataConvertController.h"

#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "model/UDataConvertModel.h"
#include "util/UExceptions.h"

#include <QStackedWidget>
#include <QWidget>

void TDataConvertController::LoadSessionOptions()
{
    try {
        UpdateView();
    } catch (const std::exception& e) {
        TLog::Global().Error("Class: " + ClassName() + ".LoadSessionOptions, " + e.what());
        // The log keeps the cause and the controller's class; the user sees only the fixed text.
        throw ETabrelayError("Can not load session");
    }
}

void TDataConvertController::SaveSessionOptions()
{
    try {
        UpdateModel();
    } catch (const std::exception& e) {
        TLog::Global().Error("Class: " + ClassName() + ".SaveSessionOptions, " + e.what());
        throw ETabrelayError("Can not save session");
    }
}

void TDataConvertController::SaveAndNotify()
{
    SaveSessionOptions();
    NotifyChanged();
}

void TDataConvertController::ViewChanged()
{
    UpdateModel();
    NotifyChanged();
}

void TDataConvertController::NotifyChanged()
{
    // Without a listener the model is not refreshed either.
    if (!OnChange)
        return;
    if (FModel)
        FModel->Refresh();
    OnChange();
}

bool TDataConvertController::Refuse(QWidget* control, const std::string& message)
{
    // A check that runs for the whole session (before a run, before a save)
    // shows the page that holds the control first.
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pages->setCurrentWidget(w);
            break;
        }
    ShowMessageBox(message);
    // A null control still gets the message box and the false result.
    if (control)
        control->setFocus();
    return false;
}
