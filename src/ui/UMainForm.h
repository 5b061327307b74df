#pragma once

#include <QMainWindow>

// The main window of the window run.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};
