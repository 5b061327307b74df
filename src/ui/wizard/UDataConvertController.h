#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class TDataConvertModel;
class TUIPackage;

// Moves one part of a session between its options object (the model) and
// its view: UpdateView writes the model into the controls with the view's
// events suspended, UpdateModel takes the controls into the model. A
// control's change runs ViewChanged: the model takes it, is refreshed and
// the owner hears of it (OnChange). A part may consist of sub-controllers,
// each over its own package; load, save and checks run through them in order.
class TDataConvertController {
public:
    // The model is borrowed and may be absent (the execute part has none).
    explicit TDataConvertController(TDataConvertModel* model) : FModel(model) {}
    virtual ~TDataConvertController();
    TDataConvertController(const TDataConvertController&) = delete;
    TDataConvertController& operator=(const TDataConvertController&) = delete;

    virtual std::string ClassName() const = 0;

    // The view's values into the model; nothing in a part without inputs.
    virtual void UpdateModel() {}
    // The model into the view.
    virtual void UpdateView() {}
    // Casts the package to the part's kind and creates the view over it.
    virtual void CreateView() {}
    // Gives each sub-controller its package; a part with sub-controllers
    // must do so.
    virtual void InitUIForSubControllers();
    // Checks that need the model.
    virtual bool CheckInput() { return true; }

    // Keeps the package (bound to its page), creates the view and the
    // sub-controllers' views.
    void InitUI(TUIPackage& package);
    // UpdateView (events suspended), then the sub-controllers'; an error is
    // logged with this class and raised as "Can not load session".
    void LoadSessionOptions();
    // The sub-controllers', then UpdateModel; an error is logged and raised
    // as "Can not save session".
    void SaveSessionOptions();
    // The view's checks, CheckInput, then the sub-controllers' in order;
    // stops at the first failure.
    bool Validate();
    void SaveAndNotify();

    // Set by the owner.
    std::function<void(QObject* sender)> OnChange;

protected:
    // A control changed: the model takes it and the owner hears of it.
    void ViewChanged(QObject* sender);
    // Refreshes the model (columns, samples, structures from the database),
    // then tells the owner.
    void NotifyChanged(QObject* sender);

    void SetView(std::unique_ptr<TDataConvertView> view);
    TDataConvertView* View() const { return FView.get(); }
    TUIPackage& Package() const;
    // The view and the package as the part's own kinds.
    template <class V> V& ViewAs() const { return dynamic_cast<V&>(*View()); }
    template <class P> P& PackageAs() const { return dynamic_cast<P&>(Package()); }
    // Takes the sub-controller over and hands it back.
    template <class T> T& AddSubController(std::unique_ptr<T> controller)
    {
        T& added = *controller;
        FSubControllers.push_back(std::move(controller));
        return added;
    }
    bool HasSubControllers() const { return !FSubControllers.empty(); }

private:
    TDataConvertModel* FModel;
    TUIPackage* FPackage = nullptr;
    std::unique_ptr<TDataConvertView> FView;
    std::vector<std::unique_ptr<TDataConvertController>> FSubControllers;
};
