/*
 * Wraps the error spin box and the log file edit. Picking a file in the dialog opens it for
 * appending to check that it can be created. On failure a message is shown and the edit is
 * cleared; either way the change is reported.
 */
#include "ui/wizard/UConvertMiscView.h"

#include "log/UMessageBox.h"
#include "ui/common/UQtText.h"
#include "ui/wizard/UMiscUIPackage.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <cerrno>
#include <cstring>
#include <fstream>

TConvertMiscView::TConvertMiscView(TMiscUIPackage& package) : FPackage(package)
{
    RegisterEvent(FPackage.edtErrorsToAllow, &QSpinBox::valueChanged, "OnChange",
                  [this] { NotifyChanged(FPackage.edtErrorsToAllow); });
    RegisterEvent(FPackage.btnLogFile, &QAbstractButton::clicked, "OnClick", [this] {
        const QString name = QFileDialog::getSaveFileName(
            FPackage.edtLogFile->window(), "Log File", FPackage.edtLogFile->text(), "Log File (*.log);;All Files (*)");
        // A cancelled dialog changes nothing.
        if (!name.isEmpty())
            ChooseLogFile(ToStdString(name));
    });
}

int TConvertMiscView::ErrorsToAllow() const
{
    return FPackage.edtErrorsToAllow->value();
}

void TConvertMiscView::SetErrorsToAllow(int errors)
{
    FPackage.edtErrorsToAllow->setValue(errors);
}

std::string TConvertMiscView::LogFile() const
{
    return ToStdString(FPackage.edtLogFile->text());
}

void TConvertMiscView::ShowLogFile(const std::string& fileName)
{
    FPackage.edtLogFile->setText(ToQString(fileName));
}

void TConvertMiscView::ChooseLogFile(const std::string& fileName)
{
    // Append mode creates a missing file and leaves an existing file's content as it is.
    std::ofstream probe(fileName, std::ios::app);
    if (!probe) {
        // The reason comes from errno as set by the failed open.
        ShowMessageBox("Can not create log file \"" + fileName + "\": " + std::strerror(errno) +
                       ", please select another file.");
        FPackage.edtLogFile->clear();
    } else {
        ShowLogFile(fileName);
    }
    // Listeners hear about both outcomes, the new name and the cleared edit.
    NotifyChanged(FPackage.edtLogFile);
}
