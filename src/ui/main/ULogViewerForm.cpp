/*
 * Shows the given text in a read-only, unwrapped, fixed-width editor with a Close button that
 * rejects the dialog.
 */
#include "ui/main/ULogViewerForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TLogViewerForm::TLogViewerForm(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName("TLogViewerForm");
    setWindowTitle("Log");
    auto* memo = new QPlainTextEdit(text);
    memo->setObjectName("memLog");
    memo->setAccessibleName("Log text");
    memo->setReadOnly(true);
    // This keeps each log line on a single row; long lines scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close maps to rejected, so exec() returns QDialog::Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(buttons);
    resize(800, 500);
    // The newest lines are what the user opened it for.
    memo->moveCursor(QTextCursor::End);
}
