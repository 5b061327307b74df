/*
 * Builds a read-only viewer: a fixed-width plain text editor that holds the text, and a Close
 * button wired to reject, stacked in one vertical layout.
 */
#include "ui/common/UTextViewDlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TTextViewDlg::TTextViewDlg(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto* edit = new QPlainTextEdit(text, this);
    edit->setObjectName("edtText");
    edit->setReadOnly(true);
    // The title doubles as the editor's accessible name, so a screen reader announces what the
    // text is.
    edit->setAccessibleName(title);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    resize(640, 420);
}
