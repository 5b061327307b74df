/*
 * Builds a dialog with a wrapped, selectable message above a read-only SQL box and a Close button.
 * SetMessage fills both through ToDisplayText.
 */
#include "ui/browser/USqlMessageForm.h"

#include "ui/common/UQtText.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSqlMessageForm::TSqlMessageForm(QWidget* parent)
    : QDialog(parent), txtMessage(new QLabel(this)), edtSql(new QPlainTextEdit(this))
{
    setObjectName("SqlMessageForm");
    setWindowTitle("Sql Message");
    txtMessage->setObjectName("txtMessage");
    txtMessage->setWordWrap(true);
    // Selectable so the message can be copied; the label itself stays uneditable.
    txtMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edtSql->setObjectName("edtSql");
    edtSql->setReadOnly(true);
    edtSql->setAccessibleName("SQL");
    // Each SQL line keeps one row and the box scrolls sideways, instead of breaking statements
    // across rows.
    edtSql->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* buttons = new QDialogButtonBox(this);
    // Close has the reject role, so it ends the dialog the same way Escape does.
    QPushButton* btnClose = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    btnClose->setObjectName("btnClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtMessage);
    // Stretch factor 1 gives the SQL box all the extra height.
    layout->addWidget(edtSql, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

void TSqlMessageForm::SetMessage(const std::string& message, const std::string& sql)
{
    txtMessage->setText(ToDisplayText(message));
    edtSql->setPlainText(ToDisplayText(sql));
}
