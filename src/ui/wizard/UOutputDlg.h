#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The page that runs a transfer: progress bar, percent, status and message
// lines, the run's output, and Stop, Close, Save Session and View.
class TOutputDlg : public QWidget {
    Q_OBJECT
public:
    explicit TOutputDlg(QWidget* parent = nullptr);

    // While a run writes rows only Stop is enabled; idle, everything but Stop.
    void SetRunning();
    void SetIdle();
    bool IsRunning() const { return FRunning; }

    QLabel* lblNotify;
    QProgressBar* pbConvert;
    QLabel* lblPercent;
    QLabel* lblMessage;
    QPlainTextEdit* memOutput;
    QPushButton* btnStop;
    QPushButton* btnClose;
    QPushButton* btnSaveSession;
    QPushButton* btnView;

private:
    bool FRunning = false;
};
