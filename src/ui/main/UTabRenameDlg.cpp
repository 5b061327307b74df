/*
 * A modal dialog that shows a tab's current caption next to an edit prefilled with it; Ask builds
 * it, runs it and reads the answer in one call.
 */
#include "ui/main/UTabRenameDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTabRenameDlg::TTabRenameDlg(const QString& current, QWidget* parent) : QDialog(parent)
{
    setObjectName("TTabRenameDlg");
    setWindowTitle("Rename Tab Name");
    auto* form = new QFormLayout;
    auto* currentName = new QLabel(current);
    currentName->setObjectName("lblCurrentName");
    form->addRow("Current Tab name: ", currentName);
    edtNewName = new QLineEdit(current);
    edtNewName->setObjectName("edtNewName");
    edtNewName->setMinimumWidth(260);
    form->addRow("New Tab name: ", edtNewName);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // With the prefilled name selected, the first key typed replaces it.
    edtNewName->selectAll();
}

std::optional<QString> TTabRenameDlg::Ask(const QString& current, QWidget* parent)
{
    TTabRenameDlg dialog(current, parent);
    // Cancel or closing the window gives no value, so a caller can tell a cancel apart from an
    // accepted empty name.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.edtNewName->text();
}
