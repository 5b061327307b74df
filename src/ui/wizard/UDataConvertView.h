#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>

class QWidget;

// Reads and writes the controls of one page part (found by its UI package)
// and checks them. The controls' events are registered under
// "component.Event" keys, so that they can be suspended while the
// controller writes values into the controls: filling a page never counts
// as an edit.
class TDataConvertView {
public:
    TDataConvertView() = default;
    virtual ~TDataConvertView() = default;
    TDataConvertView(const TDataConvertView&) = delete;
    TDataConvertView& operator=(const TDataConvertView&) = delete;

    // The checks of the controls: each failure shows its message, focuses
    // its control and answers false.
    virtual bool Validate() { return true; }

    void SuspendEvents();
    void RestoreEvents();
    bool EventsSuspended() const { return FSuspended; }

    // Suspends the view's events for its lifetime, unless they already are.
    class TSuspension {
    public:
        explicit TSuspension(TDataConvertView* view);
        ~TSuspension();
        TSuspension(const TSuspension&) = delete;
        TSuspension& operator=(const TSuspension&) = delete;

    private:
        TDataConvertView* FView;
    };

    // Set by the controller: a control changed.
    std::function<void(QObject* sender)> OnChange;

    // The message box of a failed check, then the focus on its control
    // (shown first when it is on a page the user is not looking at);
    // always false.
    static bool Refuse(QWidget* control, const std::string& message);

protected:
    // Runs `handler` on the control's signal (with those of the signal's
    // arguments that it takes), registered as control name + "." +
    // eventName; a missing (optional) control is skipped.
    template <class Sender, class Signal, class Handler>
    void RegisterEvent(Sender* control, Signal signal, const std::string& eventName, Handler handler)
    {
        if (!control)
            return;
        Register(*control, eventName, [this, control, signal, handler] {
            return QObject::connect(control, signal, &FContext, Wrap(handler, &Handler::operator()));
        });
    }
    // Tells the controller of a change; views call it from their event handlers.
    void NotifyChanged(QObject* sender);

private:
    struct TEvent {
        std::function<QMetaObject::Connection()> Connect;
        QMetaObject::Connection Connection;
    };
    void Register(const QObject& control, const std::string& eventName,
                  std::function<QMetaObject::Connection()> connect);
    // Runs an event's handler: an error (a database's, reading lists,
    // columns or samples) is shown as a message and the page kept.
    static void Handle(const std::function<void()>& handler);
    // The handler with its own parameters, run through Handle.
    template <class Handler, class... Args> static auto Wrap(Handler handler, void (Handler::*)(Args...) const)
    {
        return [handler](Args... args) { Handle([&] { handler(args...); }); };
    }

    std::map<std::string, TEvent> FEvents;
    bool FSuspended = false;
    // The receiver of the connections: they end with the view.
    QObject FContext;
};
