#pragma once

#include "engine/UOutputLogView.h"
#include "engine/UProgressMonitorView.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The page that runs a transfer: progress bar, percent, status and message
// lines, the run's output, and Stop, Close, Save Session and View. The
// engine draws its progress and output on it directly.
class TOutputDlg : public QWidget, public TProgressMonitorView, public TOutputLogView {
    Q_OBJECT
public:
    explicit TOutputDlg(QWidget* parent = nullptr);

    // While a run writes rows only Stop is enabled; idle, everything but Stop.
    void SetRunning();
    void SetIdle();
    bool IsRunning() const { return FRunning; }

    void SetBarMaximum(int maximum) override;
    void SetBarPosition(int position) override;
    void SetStatusText(const std::string& text) override;
    void SetPercentText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;
    void AddLine(const std::string& text) override;
    void Clear() override;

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
    // The engine reports progress every hundred rows; the widgets take the
    // latest figures when the window next runs its events, so a run is not
    // slowed by drawing it.
    void ShowLater();
    void ShowProgress();

    bool FRunning = false;
    QTimer* FRefresh;
    int FBarMaximum = 0;
    int FBarPosition = 0;
    QString FStatus;
    QString FPercent;
    QString FMessage;
};
