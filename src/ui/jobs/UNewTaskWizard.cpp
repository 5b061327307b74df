/*
 * Edits one scheduled task as a form: name, program, a run kind showing only the rows that kind
 * uses, and a live next-run line. The constructor shows the task's trigger, or a 2:00 default from
 * tomorrow when the task has no schedule. It then connects every field so each change recomputes
 * the next run. Trigger and Task read the form back, and Finish saves through the scheduler,
 * staying open with a message when saving throws.
 */
#include "ui/jobs/UNewTaskWizard.h"

#include "app/UTaskScheduler.h"
#include "log/UMessageBox.h"
#include "ui/common/UQtText.h"
#include "ui/common/USlotGuard.h"
#include "ui/jobs/UFileNameEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <ctime>

namespace {

using TKind = TTaskTrigger::TKind;

// The kinds in the order of the kind box.
constexpr TKind Kinds[] = {TKind::Once, TKind::Daily, TKind::Weekly, TKind::Monthly, TKind::Expression};

// Sets a widget's object and accessible names and returns it, so members can be built inline in
// the initializer list.
template <class W> W* Named(W* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

} // namespace

TNewTaskWizard::TNewTaskWizard(TTaskScheduler& scheduler, const TScheduledTask& task, bool editing, QWidget* parent)
    : QDialog(parent), FScheduler(scheduler), FForm(new QFormLayout),
      edtTaskName(Named(new QLineEdit, "edtTaskName", "Task name")),
      edtProgram(new TFileNameEdit("edtProgram", "Program", TFileNameEdit::TBrowse::Open)),
      cbxKind(Named(new QComboBox, "cbxKind", "Run")), edtTime(Named(new QTimeEdit, "edtTime", "At")),
      edtDate(Named(new QDateEdit, "edtDate", "On")), cbxWeekday(Named(new QComboBox, "cbxWeekday", "Every")),
      spnDay(Named(new QSpinBox, "spnDay", "On day")),
      edtExpression(Named(new QLineEdit, "edtExpression", "Cron schedule")), lblNextRun(new QLabel)
{
    setObjectName("TNewTaskWizard");
    setWindowTitle("Scheduled task wizard");
    edtProgram->Filter = "Shell scripts (*.sh)";
    // The item order must match Kinds, which maps a box index to a trigger kind.
    cbxKind->addItems({"Once", "Daily", "Weekly", "Monthly", "Cron schedule (for experts)"});
    edtTime->setDisplayFormat("HH:mm");
    edtDate->setDisplayFormat("yyyy-MM-dd");
    edtDate->setCalendarPopup(true);
    cbxWeekday->addItems({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    spnDay->setRange(1, 31);
    edtExpression->setPlaceholderText("minute hour day-of-month month day-of-week");
    lblNextRun->setObjectName("lblNextRun");
    lblNextRun->setWordWrap(true);
    // When editing, the name field is read-only.
    edtTaskName->setReadOnly(editing);

    FForm->addRow("Task &name:", edtTaskName);
    FForm->addRow("&Program:", edtProgram);
    FForm->addRow("&Run:", cbxKind);
    FForm->addRow("&At:", edtTime);
    FForm->addRow("&On:", edtDate);
    FForm->addRow("&Every:", cbxWeekday);
    FForm->addRow("On &day:", spnDay);
    FForm->addRow("&Cron schedule:", edtExpression);
    FForm->addRow("Next run:", lblNextRun);
    // The program's label leads to its edit, not to the browse button.
    if (auto* label = qobject_cast<QLabel*>(FForm->labelForField(edtProgram)))
        label->setBuddy(edtProgram->Edit());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(editing ? "OK" : "Finish");
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnFinish");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded([this] { Finish(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FForm);
    layout->addWidget(buttons);

    edtTaskName->setText(ToQString(task.Name));
    edtProgram->SetText(ToQString(task.Program));
    if (task.Schedule.empty()) {
        // A new task runs nightly from tomorrow on.
        TTaskTrigger nightly;
        nightly.Hour = 2;
        const QDate tomorrow = QDate::currentDate().addDays(1);
        nightly.Year = tomorrow.year();
        nightly.Month = tomorrow.month();
        nightly.Day = tomorrow.day();
        ShowTrigger(nightly);
    } else {
        ShowTrigger(TTaskTrigger::Of(task));
    }

    // Signals are connected after the form is filled, so loading the task triggers no
    // recomputation; KindChanged then sets the visible rows and the next run once.
    connect(cbxKind, &QComboBox::currentIndexChanged, this, Guarded([this] { KindChanged(); }));
    connect(edtTime, &QTimeEdit::timeChanged, this, Guarded([this] { UpdateNextRun(); }));
    connect(edtDate, &QDateEdit::dateChanged, this, Guarded([this] { UpdateNextRun(); }));
    connect(cbxWeekday, &QComboBox::currentIndexChanged, this, Guarded([this] { UpdateNextRun(); }));
    connect(spnDay, &QSpinBox::valueChanged, this, Guarded([this] { UpdateNextRun(); }));
    connect(edtExpression, &QLineEdit::textChanged, this, Guarded([this] { UpdateNextRun(); }));
    KindChanged();
}

void TNewTaskWizard::ShowTrigger(const TTaskTrigger& trigger)
{
    // With distinct kinds, at most one index matches; a kind not in Kinds leaves the box where it
    // was.
    for (int i = 0; i < static_cast<int>(std::size(Kinds)); ++i)
        if (Kinds[i] == trigger.Kind)
            cbxKind->setCurrentIndex(i);
    edtTime->setTime(QTime(trigger.Hour, trigger.Minute));
    const QDate date(trigger.Year, trigger.Month, trigger.Day);
    // When the year, month and day make no valid date, the date edit shows today instead.
    edtDate->setDate(date.isValid() ? date : QDate::currentDate());
    // Weekday 7 maps to Sunday, the same as 0.
    cbxWeekday->setCurrentIndex(trigger.Weekday % 7);
    spnDay->setValue(trigger.Day);
    // The expression field gets the schedule that ApplyTo writes for this trigger, so the expert
    // kind starts from the current schedule.
    TScheduledTask task;
    trigger.ApplyTo(task);
    edtExpression->setText(ToQString(task.Schedule));
}

TTaskTrigger TNewTaskWizard::Trigger() const
{
    TTaskTrigger trigger;
    // currentIndex is -1 when nothing is selected; max maps that to Once.
    trigger.Kind = Kinds[std::max(0, cbxKind->currentIndex())];
    trigger.Hour = edtTime->time().hour();
    trigger.Minute = edtTime->time().minute();
    // Only Once reads the date; other kinds take the day from the spin box, so a monthly day of 31
    // ignores the date edit.
    if (trigger.Kind == TKind::Once) {
        trigger.Year = edtDate->date().year();
        trigger.Month = edtDate->date().month();
        trigger.Day = edtDate->date().day();
    } else {
        trigger.Day = spnDay->value();
    }
    trigger.Weekday = cbxWeekday->currentIndex();
    trigger.Expression = ToStdString(edtExpression->text());
    return trigger;
}

TScheduledTask TNewTaskWizard::Task() const
{
    TScheduledTask task;
    // Name and program are trimmed, so spaces around a typed path are not saved.
    task.Name = ToStdString(edtTaskName->text().trimmed());
    task.Program = ToStdString(edtProgram->Text().trimmed());
    Trigger().ApplyTo(task);
    return task;
}

bool TNewTaskWizard::Finish()
{
    try {
        // Only std::exception is caught here: its message is shown and the dialog stays open; any
        // other error reaches the Guarded slot.
        FScheduler.Save(Task());
    } catch (const std::exception& e) {
        ShowMessageBox(e.what());
        return false;
    }
    accept();
    return true;
}

QString TNewTaskWizard::NextRunText() const
{
    return lblNextRun->text();
}

void TNewTaskWizard::KindChanged()
{
    // Reading the kind through Trigger means the same index-to-kind mapping decides both the
    // visible rows and the saved task.
    const TKind kind = Trigger().Kind;
    // Every kind but Expression uses the time row, and each other row belongs to one kind: Weekly,
    // for example, shows time and weekday.
    FForm->setRowVisible(edtTime, kind != TKind::Expression);
    FForm->setRowVisible(edtDate, kind == TKind::Once);
    FForm->setRowVisible(cbxWeekday, kind == TKind::Weekly);
    FForm->setRowVisible(spnDay, kind == TKind::Monthly);
    FForm->setRowVisible(edtExpression, kind == TKind::Expression);
    UpdateNextRun();
}

void TNewTaskWizard::UpdateNextRun()
{
    try {
        // NextRun gets the whole task and the current time; an empty result shows "Never".
        const auto next = TTaskScheduler::NextRun(Task(), std::time(nullptr));
        lblNextRun->setText(next ? QDateTime::fromSecsSinceEpoch(*next).toString("yyyy-MM-dd HH:mm (dddd)")
                                 : QString("Never"));
    } catch (const std::exception& e) {
        // A schedule that makes NextRun throw shows the error's text in the label, with no message
        // box, since this runs on every edit, including each keystroke in the expression.
        lblNextRun->setText(e.what());
    }
}
