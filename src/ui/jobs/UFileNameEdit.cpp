/*
 * Pairs a line edit with a browse button in one widget that passes its focus to the edit. Clicking
 * browse opens a file dialog configured from Filter, DefaultSuffix and the open or save mode. A
 * chosen file is written into the edit before Browsed is emitted.
 */
#include "ui/jobs/UFileNameEdit.h"

#include "ui/common/USlotGuard.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFileNameEdit::TFileNameEdit(const QString& name, const QString& accessibleName, TBrowse browse, QWidget* parent)
    : QWidget(parent), FEdit(new QLineEdit(this)), FBrowse(new QToolButton(this)), FMode(browse)
{
    FEdit->setObjectName(name);
    FEdit->setAccessibleName(accessibleName);
    FEdit->setMinimumWidth(360);
    FBrowse->setObjectName(name + "Browse");
    FBrowse->setText("...");
    FBrowse->setAccessibleName("Browse for " + accessibleName);
    FBrowse->setToolTip("Browse");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FBrowse);
    setFocusProxy(FEdit);
    connect(FBrowse, &QToolButton::clicked, this, Guarded([this] { BrowseClick(); }));
}

QString TFileNameEdit::Text() const
{
    return FEdit->text();
}

void TFileNameEdit::SetText(const QString& text)
{
    FEdit->setText(text);
}

void TFileNameEdit::BrowseClick()
{
    QFileDialog dialog(this, FEdit->accessibleName(), Text());
    // A filter "Shell scripts (*.sh)" becomes "Shell scripts (*.sh);;All files (*)"; an empty
    // filter leaves only All files.
    dialog.setNameFilter(Filter.isEmpty() ? QString("All files (*)") : Filter + ";;All files (*)");
    dialog.setDefaultSuffix(DefaultSuffix);
    dialog.setAcceptMode(FMode == TBrowse::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(FMode == TBrowse::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!Text().isEmpty())
        dialog.selectFile(Text());
    // A cancel, or an accept with no selection, leaves the field untouched and emits nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetText(dialog.selectedFiles().first());
    emit Browsed(Text());
}
