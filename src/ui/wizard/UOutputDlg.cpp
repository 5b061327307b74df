/*
 * Builds the base run page: a notify label, a progress bar with a percent label, a message label,
 * a read-only output memo in a group box, and the Stop, Close, Save Session and View buttons.
 * SetRunning and SetIdle switch FRunning and the buttons: while running, Stop is the only button
 * enabled; when idle, every button except Stop is enabled. At start Stop and View are disabled.
 */
#include "ui/wizard/UOutputDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

TOutputDlg::TOutputDlg(QWidget* parent)
    : QWidget(parent), lblNotify(new QLabel(this)), pbConvert(new QProgressBar(this)), lblPercent(new QLabel(this)),
      lblMessage(new QLabel(this)), memOutput(new QPlainTextEdit(this)), btnStop(new QPushButton("Stop", this)),
      btnClose(new QPushButton("Close", this)), btnSaveSession(new QPushButton("Save Session", this)),
      btnView(new QPushButton("View", this))
{
    setObjectName("TOutputDlg");
    lblNotify->setObjectName("lblNotify");
    lblNotify->setWordWrap(true);
    pbConvert->setObjectName("pbConvert");
    pbConvert->setAccessibleName("Progress");
    // The bar shows no text of its own; lblPercent beside it carries the percentage.
    pbConvert->setTextVisible(false);
    lblPercent->setObjectName("lblPercent");
    lblMessage->setObjectName("lblMessage");
    lblMessage->setStyleSheet("color: blue");
    lblMessage->setWordWrap(true);
    memOutput->setObjectName("memOutput");
    memOutput->setAccessibleName("Output");
    memOutput->setReadOnly(true);
    btnStop->setObjectName("btnStop");
    // No run has started, so Stop and View are disabled, while Close and Save Session are usable.
    btnStop->setEnabled(false);
    btnClose->setObjectName("btnClose");
    btnClose->setToolTip("Close wizard and see import results");
    btnSaveSession->setObjectName("btnSaveSession");
    btnView->setObjectName("btnView");
    btnView->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(pbConvert, 1);
    bar->addWidget(lblPercent);
    auto* output = new QGroupBox("Output", this);
    (new QVBoxLayout(output))->addWidget(memOutput);
    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    buttons->addStretch();
    for (QPushButton* b : {btnStop, btnClose, btnSaveSession, btnView})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotify);
    layout->addLayout(bar);
    layout->addWidget(lblMessage);
    // The output group takes all spare height.
    layout->addWidget(output, 1);
    layout->addLayout(buttons);
}

void TOutputDlg::SetRunning()
{
    // While running, Stop is the only button enabled.
    FRunning = true;
    btnStop->setEnabled(true);
    for (QPushButton* b : {btnClose, btnSaveSession, btnView})
        b->setEnabled(false);
}

void TOutputDlg::SetIdle()
{
    // Unlike the page's initial state, View is enabled after a run.
    FRunning = false;
    btnStop->setEnabled(false);
    for (QPushButton* b : {btnClose, btnSaveSession, btnView})
        b->setEnabled(true);
}
