#pragma once

#include <QDialog>

#include <string>

class QTabWidget;
class TDBObjectFactory;

// Logs on to the source and the target database in one window: each kind's
// logon dialog on a tab of its own.
class TDBToDBLogonForm : public QDialog {
    Q_OBJECT
public:
    TDBToDBLogonForm(TDBObjectFactory& sourceFactory, TDBObjectFactory& targetFactory, QWidget* parent = nullptr);

    // Shows the window modally; true when both databases are connected
    // afterwards, however it was closed.
    bool Execute();
    // The "Ok" button: names the first side that is not connected (and
    // shows its tab), else closes the window.
    void AcceptWhenConnected();

private:
    void AddSide(TDBObjectFactory& factory, const std::string& role, const QString& suffix);
    // Shows the tab and the request when the side is not connected.
    bool NotConnected(int tab, TDBObjectFactory& factory, const std::string& request);

    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
    QTabWidget* pcLogon;
};
