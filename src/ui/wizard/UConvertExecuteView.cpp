/*
 * Each setter stores its figure and arms a single-shot, zero-interval timer. When the event loop
 * next runs, ShowProgress copies all the stored figures into the widgets at once, so many reports
 * between two event passes cost one redraw. Output lines are added at once.
 */
#include "ui/wizard/UConvertExecuteView.h"

#include "ui/wizard/UConvertExecuteUIPackage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

TConvertExecuteView::TConvertExecuteView(TConvertExecuteUIPackage& package) : FPackage(package)
{
    FRefresh.setSingleShot(true);
    FRefresh.setInterval(0);
    QObject::connect(&FRefresh, &QTimer::timeout, [this] { ShowProgress(); });
}

void TConvertExecuteView::ShowLater()
{
    // Only one refresh is pending at a time.
    if (!FRefresh.isActive())
        FRefresh.start();
}

void TConvertExecuteView::ShowProgress()
{
    // A direct call cancels the pending refresh, which would draw the same figures again.
    FRefresh.stop();
    FPackage.pbConvert->setMaximum(FBarMaximum);
    FPackage.pbConvert->setValue(FBarPosition);
    FPackage.lblNotify->setText(FStatus);
    // The tooltips repeat the labels' text so that cut-off text can still be read.
    FPackage.lblNotify->setToolTip(FStatus);
    FPackage.lblPercent->setText(FPercent);
    FPackage.lblMessage->setText(FMessage);
    FPackage.lblMessage->setToolTip(FMessage);
}

void TConvertExecuteView::SetBarMaximum(int maximum)
{
    FBarMaximum = maximum;
    ShowLater();
}

void TConvertExecuteView::SetBarPosition(int position)
{
    FBarPosition = position;
    ShowLater();
}

void TConvertExecuteView::SetStatusText(const std::string& text)
{
    FStatus = QString::fromStdString(text);
    ShowLater();
}

void TConvertExecuteView::SetPercentText(const std::string& text)
{
    FPercent = QString::fromStdString(text);
    ShowLater();
}

void TConvertExecuteView::SetMessageText(const std::string& text)
{
    FMessage = QString::fromStdString(text);
    ShowLater();
}

void TConvertExecuteView::AddLine(const std::string& text)
{
    // Output lines are not deferred; each one is appended at once.
    FPackage.memOutput->appendPlainText(QString::fromStdString(text));
}

void TConvertExecuteView::Clear()
{
    FPackage.memOutput->clear();
}
