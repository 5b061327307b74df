#pragma once

#include <QDialog>

// "Log": the program's in-memory log, read-only.
class TLogViewerForm : public QDialog {
    Q_OBJECT
public:
    TLogViewerForm(const QString& text, QWidget* parent);
};
