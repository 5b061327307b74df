/*
 * Shows the source and target database information in a read-only text box, with a button to copy
 * it. The text is rebuilt from both factories each time the dialog is shown.
 */
#include "ui/main/UDBInfoDlg.h"

#include "db/UDBObjectFactory.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDBInfoDlg::TDBInfoDlg(TDBObjectFactory& source, TDBObjectFactory& target, QWidget* parent)
    : QDialog(parent), FSource(source), FTarget(target), memInfo(new QPlainTextEdit)
{
    setObjectName("DBInfoDlg");
    setWindowTitle("Database Information");
    memInfo->setObjectName("memInfo");
    memInfo->setAccessibleName("Database information");
    memInfo->setReadOnly(true);

    auto* pages = new QTabWidget(this);
    pages->addTab(memInfo, " Info");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* btnClose = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    btnClose->setObjectName("btnClose");
    QPushButton* btnCopy = buttons->addButton("Copy", QDialogButtonBox::ActionRole);
    btnCopy->setObjectName("btnCopy");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnCopy, &QPushButton::clicked, this,
            Guarded([this] { QGuiApplication::clipboard()->setText(memInfo->toPlainText()); }));

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the tabs all the spare height.
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resize(480, 300);
}

void TDBInfoDlg::showEvent(QShowEvent* event)
{
    // Run through GuardedCall so a failing factory is reported and the dialog still opens.
    GuardedCall([this] { FillInfo(); });
    QDialog::showEvent(event);
}

void TDBInfoDlg::FillInfo()
{
    std::string text;
    for (const auto& [heading, factory] : {std::pair<const char*, TDBObjectFactory*>{"[Source DB]", &FSource},
                                           std::pair<const char*, TDBObjectFactory*>{"[Target DB]", &FTarget}})
        if (const std::string info = factory->GetDBInfo(); !info.empty())
            text += std::string(heading) + "\r\n" + info + "\r\n\r\n";
    // A side whose information is empty gets no heading; with both empty the box is blank.
    memInfo->setPlainText(ToDisplayText(text));
}
