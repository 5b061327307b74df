/*
 * Polls every 5 ms for the active modal widget. Look handles each newly shown modal once: it
 * records the modal's object name, then runs its action or rejects it.
 */
#include "support/ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

TModalWatcher::TModalWatcher() : FTimer(new QTimer)
{
    FTimer->setInterval(5);
    QObject::connect(FTimer, &QTimer::timeout, [this] { Look(); });
    FTimer->start();
}

TModalWatcher::~TModalWatcher()
{
    delete FTimer;
}

void TModalWatcher::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    // FLast stops the same modal from being handled on every tick. Being a QPointer, it turns null
    // once that widget is deleted.
    if (modal == nullptr || modal == FLast || !modal->isVisible())
        return;
    FLast = modal;
    Seen.push_back(modal->objectName());
    const auto action = Actions.find(modal->objectName());
    if (action != Actions.end())
        action->second(*modal);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}
