/*
 * Connects the summary page's errors-to-allow box and log-file button to the session's misc
 * options. The view changes first; UpdateModel copies both fields into the options, and UpdateView
 * writes them back. A chosen log file is probed before being shown.
 */
#include "ui/UConvertMiscController.h"

#include "log/UMessageBox.h"
#include "model/UConvertMiscOptions.h"
#include "ui/UPreviewSummaryDlg.h"
#include "ui/UQtText.h"
#include "ui/USlotGuard.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fstream>

TConvertMiscController::TConvertMiscController(TConvertMiscOptions& misc, TPreviewSummaryDlg& page)
    : TDataConvertController(&misc, page), FMisc(misc), FPage(page)
{
    FPage.edtErrorsToAllow->setValue(FMisc.ErrorsToAllow);
    // A default name from the current time is shown only; the options get it at the next
    // UpdateModel.
    FPage.edtLogFile->setText(ToQString(TConvertMiscOptions::DefaultLogFile(std::chrono::system_clock::now())));
    QObject::connect(FPage.edtErrorsToAllow, &QSpinBox::valueChanged, &Context(), Guarded([this] { ViewChanged(); }));
    QObject::connect(FPage.btnLogFile, &QToolButton::clicked, &Context(), Guarded([this] {
                         const QString name = QFileDialog::getSaveFileName(&FPage, "Log File", FPage.edtLogFile->text(),
                                                                           "Log File (*.log);;All Files (*)");
                         if (!name.isEmpty())
                             SetLogFile(ToStdString(name));
                     }));
}

void TConvertMiscController::SetLogFile(const std::string& fileName)
{
    // Opening in append mode creates a missing file but leaves an existing file's contents
    // untouched.
    std::ofstream probe(fileName, std::ios::app);
    if (!probe) {
        ShowMessageBox("Can not create log file \"" + fileName + "\": " + std::strerror(errno) +
                       ", please select another file.");
        FPage.edtLogFile->clear();
    } else {
        FPage.edtLogFile->setText(ToQString(fileName));
    }
    // Called after both outcomes, so a refused file also reaches the model as an empty name.
    ViewChanged();
}

void TConvertMiscController::UpdateModel()
{
    FMisc.ErrorsToAllow = FPage.edtErrorsToAllow->value();
    FMisc.LogFile = ToStdString(FPage.edtLogFile->text());
}

void TConvertMiscController::UpdateView()
{
    // Blocked so loading the value does not report a user change back through ViewChanged.
    const QSignalBlocker blocker(FPage.edtErrorsToAllow);
    FPage.edtErrorsToAllow->setValue(FMisc.ErrorsToAllow);
    FPage.edtLogFile->setText(ToQString(FMisc.LogFile));
}
