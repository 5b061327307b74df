/*
 * Creates the single application object and a scoped replacement for the message box, input box
 * and exception report handlers. TScriptedDialogs installs all three handlers in its constructor
 * and sets them to nullptr in its destructor.
 */
#include "support/UiTestApp.h"

#include "log/UExceptionReport.h"
#include "ui/main/UApplication.h"

#include <cstdlib>

QApplication& UiTestApp()
{
    // Static, because QApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "tabrelay_ui_test";
    static char* argv[] = {name, nullptr};
    // The platform is only set when unset. The backend variable is written with overwrite 0, so an
    // existing value stays. Both must be in place before the application is constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No Oracle server runs here: the window's Oracle side is the stand-in.
    ::setenv("TABRELAY_ORACLE_BACKEND", "standin", 0);
    // Never destroyed: at process exit Qt's own statics may be gone before it.
    static auto* app = new TApplication(argc, argv);
    return *app;
}

TScriptedDialogs::TScriptedDialogs()
{
    SetMessageBoxHandler([this](const TMessageBoxRequest& request) {
        Messages.push_back(request);
        // Queued answers are used first, oldest first.
        if (!Answers.empty()) {
            const TMessageAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        // With no answers left: Ok for an Ok box, No for Yes/No, Cancel for any other buttons.
        return request.Buttons == TMessageButtons::Ok      ? TMessageAnswer::Ok
               : request.Buttons == TMessageButtons::YesNo ? TMessageAnswer::No
                                                           : TMessageAnswer::Cancel;
    });
    SetInputBoxHandler([this](const TInputBoxRequest& request) -> std::optional<std::string> {
        InputRequests.push_back(request);
        // With no input queued, the box behaves as if cancelled and returns no text.
        if (Inputs.empty())
            return std::nullopt;
        auto answer = Inputs.front();
        Inputs.pop_front();
        return answer;
    });
    SetExceptionReportHandler([this](const std::string& message) { Reports.push_back(message); });
}

TScriptedDialogs::~TScriptedDialogs()
{
    SetExceptionReportHandler(nullptr);
    SetInputBoxHandler(nullptr);
    SetMessageBoxHandler(nullptr);
}

std::vector<std::string> TScriptedDialogs::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& m : Messages)
        texts.push_back(m.Text);
    return texts;
}
