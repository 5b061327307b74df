/*
 * Connects the core's message, input and exception-report hooks to toolkit dialogs. The
 * constructor installs the three handlers, and the destructor resets them to null in reverse
 * order. The message box maps the request's kind and buttons to toolkit values, takes the active
 * window as its parent, and turns the pressed button back into a TMessageAnswer. An empty caption
 * falls back to the application display name.
 */
#include "ui/main/UDialogHooks.h"

#include "log/UExceptionReport.h"
#include "log/UMessageBox.h"
#include "ui/main/UExceptionReportDlg.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMessageButtons buttons)
{
    switch (buttons) {
    case TMessageButtons::Ok:
        return QMessageBox::Ok;
    case TMessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TMessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

TMessageAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return TMessageAnswer::Ok;
    case QMessageBox::Yes:
        return TMessageAnswer::Yes;
    case QMessageBox::No:
        return TMessageAnswer::No;
    default:
        // Cancel and any other button come back as Cancel.
        return TMessageAnswer::Cancel;
    }
}

QString CaptionOf(const std::string& caption)
{
    return caption.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(caption);
}

TMessageAnswer ShowQtMessageBox(const TMessageBoxRequest& request)
{
    // The parent is null when no window is active.
    QMessageBox box(IconOf(request.Kind), CaptionOf(request.Caption), QString::fromStdString(request.Text),
                    ButtonsOf(request.Buttons), QApplication::activeWindow());
    return AnswerOf(box.exec());
}

std::optional<std::string> ShowQtInputBox(const TInputBoxRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), CaptionOf(request.Caption),
                                               QString::fromStdString(request.Prompt), QLineEdit::Normal,
                                               QString::fromStdString(request.Value), &ok);
    // A cancelled box gives no value, which differs from an empty answer that was typed and
    // confirmed.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

} // namespace

TDialogHooks::TDialogHooks()
{
    SetMessageBoxHandler(ShowQtMessageBox);
    SetInputBoxHandler(ShowQtInputBox);
    SetExceptionReportHandler(TExceptionReportDlg::ShowReport);
}

TDialogHooks::~TDialogHooks()
{
    // Null handlers, so nothing calls into these dialogs once this object is gone.
    SetExceptionReportHandler(nullptr);
    SetInputBoxHandler(nullptr);
    SetMessageBoxHandler(nullptr);
}
