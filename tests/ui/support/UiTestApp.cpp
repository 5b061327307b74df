#include "support/UiTestApp.h"

#include "log/UExceptionReport.h"
#include "ui/UApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TApplication>& App()
{
    static std::unique_ptr<TApplication> app;
    return app;
}

// Frees the application object when the tests end: freed by the exit
// handlers instead, it would outlive toolkit globals that its children (the
// pointing device of simulated clicks) still use, and crash the process.
class TAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override { App().reset(); }
};

} // namespace

QApplication& UiTestApp()
{
    static int argc = 1;
    static char name[] = "tabrelay_ui_test";
    static char* argv[] = {name, nullptr};
    auto& app = App();
    if (!app) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = std::make_unique<TApplication>(argc, argv);
        ::testing::AddGlobalTestEnvironment(new TAppEnvironment); // owned by the test framework
    }
    return *app;
}

TScriptedDialogs::TScriptedDialogs()
{
    SetMessageBoxHandler([this](const TMessageBoxRequest& request) {
        Messages.push_back(request);
        if (!Answers.empty()) {
            const TMessageAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return request.Buttons == TMessageButtons::Ok      ? TMessageAnswer::Ok
               : request.Buttons == TMessageButtons::YesNo ? TMessageAnswer::No
                                                           : TMessageAnswer::Cancel;
    });
    SetInputBoxHandler([this](const TInputBoxRequest& request) -> std::optional<std::string> {
        InputRequests.push_back(request);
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
