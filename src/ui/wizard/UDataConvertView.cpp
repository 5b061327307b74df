/*
 * Keeps a table of connect functions, one per registered control event, so that all connections
 * can be dropped and made again as a block. Every handler runs guarded, and its exceptions become
 * message boxes.
 */
#include "ui/wizard/UDataConvertView.h"

#include "log/UMessageBox.h"
#include "ui/common/USlotGuard.h"
#include "util/UExceptions.h"

#include <QStackedWidget>
#include <QWidget>

void TDataConvertView::Register(const QObject& control, const std::string& eventName,
                                std::function<QMetaObject::Connection()> connect)
{
    // Example: a control named cbbDestTable with eventName "Change" gives the key
    // "cbbDestTable.Change"; two unnamed controls registering the same event name produce the same
    // key and throw below.
    const std::string key = control.objectName().toStdString() + "." + eventName;
    auto [at, added] = FEvents.try_emplace(key, TEvent{std::move(connect), {}});
    if (!added)
        throw ETabrelayError("TDataConvertView.RegisterEvent: the event " + key + " is registered twice");
    // An event registered while the view is suspended is only connected later, by RestoreEvents.
    if (!FSuspended)
        at->second.Connection = at->second.Connect();
}

void TDataConvertView::Handle(const std::function<void()>& handler)
{
    GuardedCall([&handler] {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowMessageBox(e.what());
        }
    });
}

void TDataConvertView::SuspendEvents()
{
    for (auto& [key, event] : FEvents)
        QObject::disconnect(event.Connection);
    FSuspended = true;
}

void TDataConvertView::RestoreEvents()
{
    // Each stored function makes a fresh connection, replacing the handle that SuspendEvents
    // disconnected.
    for (auto& [key, event] : FEvents)
        event.Connection = event.Connect();
    FSuspended = false;
}

TDataConvertView::TSuspension::TSuspension(TDataConvertView* view)
    : FView(view && !view->EventsSuspended() ? view : nullptr)
{
    if (FView)
        FView->SuspendEvents();
}

TDataConvertView::TSuspension::~TSuspension()
{
    if (FView)
        FView->RestoreEvents();
}

void TDataConvertView::NotifyChanged(QObject* sender)
{
    if (OnChange)
        OnChange(sender);
}

bool TDataConvertView::Refuse(QWidget* control, const std::string& message)
{
    // A check that runs for the whole session (before a run, before a save)
    // shows the page that holds the control first.
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pages->setCurrentWidget(w);
            break;
        }
    ShowMessageBox(message);
    // With a null control the message is still shown, but nothing takes the focus.
    if (control)
        control->setFocus();
    return false;
}
