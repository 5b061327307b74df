#include "ui/UWindowRun.h"

#include "log/UExceptionReport.h"
#include "log/UMessageBox.h"
#include "ui/UMainForm.h"

#include <QApplication>
#include <QMessageBox>

void RunMainWindow()
{
    static int argc = 1;
    static char name[] = "tabrelay";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tabrelay");
    QApplication::setApplicationDisplayName("Tabrelay");

    // Until the full report dialog exists, errors are shown in a message box.
    SetExceptionReportHandler([](const std::string& message) {
        QMessageBox::critical(QApplication::activeWindow(), "Error Message",
                              QString::fromStdString(ExceptionReportCaption(message)));
    });
    SetMessageBoxHandler([](const std::string& text) {
        QMessageBox::warning(QApplication::activeWindow(), "Tabrelay", QString::fromStdString(text));
    });
    TMainForm form;
    form.show();
    QApplication::exec();
    SetExceptionReportHandler(nullptr);
    SetMessageBoxHandler(nullptr);
}
