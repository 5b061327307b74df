#include "ui/UWindowRun.h"

#include "log/UExceptionReport.h"
#include "log/UMessageBox.h"
#include "ui/UMainForm.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Shows reports and messages in boxes of the window while it runs, and
// removes the handlers however the run ends, so that nothing later calls
// into a window that is gone.
class TWindowHandlers {
public:
    TWindowHandlers()
    {
        // Until the full report dialog exists, errors are shown in a message box.
        SetExceptionReportHandler([](const std::string& message) {
            QMessageBox::critical(QApplication::activeWindow(), "Error Message",
                                  QString::fromStdString(ExceptionReportCaption(message)));
        });
        SetMessageBoxHandler([](const std::string& text) {
            QMessageBox::warning(QApplication::activeWindow(), "Tabrelay", QString::fromStdString(text));
        });
    }
    ~TWindowHandlers()
    {
        SetExceptionReportHandler(nullptr);
        SetMessageBoxHandler(nullptr);
    }
    TWindowHandlers(const TWindowHandlers&) = delete;
    TWindowHandlers& operator=(const TWindowHandlers&) = delete;
};

} // namespace

void RunMainWindow()
{
    static int argc = 1;
    static char name[] = "tabrelay";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tabrelay");
    QApplication::setApplicationDisplayName("Tabrelay");

    const TWindowHandlers handlers;
    TMainForm form;
    form.show();
    QApplication::exec();
}
