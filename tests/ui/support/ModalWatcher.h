#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QTimer;

// Drives the modal dialogs that the code under test opens with exec(): while
// it lives, each modal dialog whose object name has an action gets it when
// it first shows; any other modal dialog is closed with reject(). Every
// dialog seen is recorded in order.
class TModalWatcher {
public:
    using TAction = std::function<void(QWidget& dialog)>;

    TModalWatcher();
    ~TModalWatcher();
    TModalWatcher(const TModalWatcher&) = delete;
    TModalWatcher& operator=(const TModalWatcher&) = delete;

    std::map<QString, TAction> Actions;
    std::vector<QString> Seen;

private:
    void Look();

    QTimer* FTimer;
    QPointer<QWidget> FLast;
};
