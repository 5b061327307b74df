#pragma once

#include <QDialog>

// A read-only text in a window of its own, with a Close button. Plain text
// only: a server's reply is never rendered or allowed to load anything.
class TTextViewDlg : public QDialog {
    Q_OBJECT
public:
    TTextViewDlg(const QString& title, const QString& text, QWidget* parent = nullptr);
};
