/*
 * Extends the batch-file dialog with framed panels for the source and target connections and a
 * schedule button. The panels go into the base's top layout, and the button goes just before
 * Cancel. The labels are filled from the logon options at construction and again by RunDialog.
 * Scheduling writes the script through the base, then opens the owned task list with a new task
 * for that script.
 */
#include "ui/jobs/ULogonBatchFileCreateDlg.h"

#include "app/ULogonBatchOptions.h"
#include "app/UTaskScheduler.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/jobs/UTaskListForm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* NewLabel(const char* name, bool bold)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    // Plain, selectable text: connection settings are shown as given and can be copied.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    } else {
        // Only the parameter labels wrap; the bold type line stays on one line.
        label->setWordWrap(true);
    }
    return label;
}

} // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(TLogonBatchOptions& options, QWidget* parent)
    : TBatchFileCreateDlg(options, parent), FOptions(options), lblSourceDBType(NewLabel("lblSourceDBType", true)),
      lblSourceDBOptionString(NewLabel("lblSourceDBOptionString", false)),
      lblDestDBType(NewLabel("lblDestDBType", true)), lblDestDBOptionString(NewLabel("lblDestDBOptionString", false)),
      btnScheduleTask(new QPushButton("Create && Schedule Task")),
      FTaskList(new TTaskListForm(TTaskScheduler::OfSystem(), this))
{
    setObjectName("TLogonBatchFileCreateDlg");
    TopLayout()->addWidget(NewSidePanel("pnlSourceDB", lblSourceDBType, lblSourceDBOptionString));
    TopLayout()->addWidget(NewSidePanel("pnlDestDB", lblDestDBType, lblDestDBOptionString));
    btnScheduleTask->setObjectName("btnScheduleTask");
    // count() - 1 places the button before the last item, Cancel, since the base adds a stretch,
    // OK, then Cancel.
    ButtonLayout()->insertWidget(ButtonLayout()->count() - 1, btnScheduleTask);
    // Tab order as laid out: OK, this button, Cancel.
    setTabOrder(btnScheduleTask, findChild<QPushButton*>("btnCancel"));
    connect(btnScheduleTask, &QPushButton::clicked, this, Guarded([this] { btnScheduleTaskClick(); }));
    ShowConnections();
}

TLogonBatchFileCreateDlg::~TLogonBatchFileCreateDlg() = default;

QWidget* TLogonBatchFileCreateDlg::NewSidePanel(const char* name, QLabel* type, QLabel* params)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(type);
    layout->addWidget(params);
    // The minimum width keeps wrapped parameter text from being squeezed into a narrow column.
    params->setMinimumWidth(480);
    return panel;
}

void TLogonBatchFileCreateDlg::ShowConnections()
{
    // A side without a type keeps its label blank; its parameters still show.
    const std::string source = FOptions.SourceDBType();
    lblSourceDBType->setText(source.empty() ? QString() : ToQString(source + " (Source DB)"));
    const std::string dest = FOptions.DestDBType();
    lblDestDBType->setText(dest.empty() ? QString() : ToQString(dest + " (Target DB)"));
    lblSourceDBOptionString->setText(ToQString(FOptions.SourceParamsText()));
    lblDestDBOptionString->setText(ToQString(FOptions.DestParamsText()));
}

void TLogonBatchFileCreateDlg::RunDialog()
{
    ShowConnections();
    exec();
}

void TLogonBatchFileCreateDlg::btnScheduleTaskClick()
{
    if (!WriteBatchFile())
        return;
    FTaskList->NewTaskForProgram(BatchFile());
    FTaskList->exec();
    // The dialog closes after the task list is closed, whatever the user did there.
    accept();
}
