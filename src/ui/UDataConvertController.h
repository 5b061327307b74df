#pragma once

#include "model/UConvertSessionSaveLoadAgent.h"

#include <QObject>

#include <functional>
#include <string>

class QWidget;
class TDataConvertModel;

// Moves one part of a session between its options object (the model) and
// the controls of a wizard page: UpdateView writes the model into the
// controls with their signals blocked, so that filling a page never counts
// as an edit; a control's change runs ViewChanged, which takes the controls
// into the model, refreshes it and tells the owner (OnChange).
class TDataConvertController : public TPageModelBinding {
public:
    // The model is borrowed and may be absent (the execute part has none);
    // the page holds the controls.
    TDataConvertController(TDataConvertModel* model, QWidget& page) : FModel(model), FPage(page) {}

    virtual std::string ClassName() const = 0;

    // The controls into the model; nothing in a part without inputs.
    void UpdateModel() override {}
    // The model into the controls.
    virtual void UpdateView() {}
    // Checks of the controls; each failure shows its message and focuses
    // its control.
    virtual bool ValidateView() { return true; }
    // Checks that need the model.
    virtual bool CheckInput() { return true; }

    bool Validate() override { return ValidateView() && CheckInput(); }
    void ShowModel() override { LoadSessionOptions(); }

    // UpdateView; an error is logged with this class and raised as "Can not
    // load session".
    void LoadSessionOptions();
    // UpdateModel; an error is logged and raised as "Can not save session".
    void SaveSessionOptions();
    void SaveAndNotify();

    // The page whose controls this part edits, shown when a check fails.
    QWidget& Page() const { return FPage; }
    // The receiver of the controls' signals: its connections end with the
    // controller, before the page's widgets go.
    QObject& Context() { return FContext; }

    std::function<void()> OnChange;

protected:
    // A control changed: the model takes it and the owner hears of it.
    void ViewChanged();
    // Refreshes the model (columns, samples, structures from the database),
    // then tells the owner.
    void NotifyChanged();
    // The message box of a failed check, then the focus on its control;
    // always false.
    static bool Refuse(QWidget* control, const std::string& message);

private:
    TDataConvertModel* FModel;
    QWidget& FPage;
    QObject FContext;
};
