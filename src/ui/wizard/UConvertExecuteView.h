#pragma once

#include "engine/UOutputLogView.h"
#include "engine/UProgressMonitorView.h"
#include "ui/wizard/UDataConvertView.h"

#include <QString>
#include <QTimer>

class TConvertExecuteUIPackage;

// The run's progress bar, percent, status and message lines and output on
// the convert page. The engine reports progress every hundred rows; the
// widgets take the latest figures when the window next runs its events, so
// a run is not slowed by drawing it.
class TConvertExecuteView : public TDataConvertView, public TProgressMonitorView, public TOutputLogView {
public:
    explicit TConvertExecuteView(TConvertExecuteUIPackage& package);

    void SetBarMaximum(int maximum) override;
    void SetBarPosition(int position) override;
    void SetStatusText(const std::string& text) override;
    void SetPercentText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;
    void AddLine(const std::string& text) override;
    void Clear() override;

    // The latest figures drawn now (at the end of a run).
    void ShowProgress();

private:
    void ShowLater();

    TConvertExecuteUIPackage& FPackage;
    QTimer FRefresh;
    int FBarMaximum = 0;
    int FBarPosition = 0;
    QString FStatus;
    QString FPercent;
    QString FMessage;
};
