/*
 * Routes messages and questions to the installed handlers. With none, AskMessageBox logs the text
 * as an error and returns the cautious answer for its buttons, and AskInputBox logs the prompt and
 * returns no value.
 */
#include "log/UMessageBox.h"

#include "log/ULog.h"

namespace {

TMessageBoxHandler& MessageHandler()
{
    static TMessageBoxHandler handler;
    return handler;
}

TInputBoxHandler& InputHandler()
{
    static TInputBoxHandler handler;
    return handler;
}

// Never Yes or Ok unless Ok is the only button, e.g. YesNo gives No and YesNoCancel gives Cancel;
// a value outside the enum also gives Cancel.
TMessageAnswer CautiousAnswer(TMessageButtons buttons)
{
    switch (buttons) {
    case TMessageButtons::Ok:
        return TMessageAnswer::Ok;
    case TMessageButtons::OkCancel:
    case TMessageButtons::YesNoCancel:
        return TMessageAnswer::Cancel;
    case TMessageButtons::YesNo:
        return TMessageAnswer::No;
    }
    return TMessageAnswer::Cancel;
}

} // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler)
{
    MessageHandler() = std::move(handler);
}

TMessageAnswer AskMessageBox(const TMessageBoxRequest& request)
{
    if (MessageHandler())
        return MessageHandler()(request);
    TLog::Global().Error(request.Text);
    return CautiousAnswer(request.Buttons);
}

void ShowMessageBox(const std::string& text)
{
    // An empty caption, and the answer is ignored.
    AskMessageBox({"", text, TMessageKind::Warning, TMessageButtons::Ok});
}

bool ConfirmMessageBox(const std::string& text)
{
    // With no handler this is false, since OkCancel gets Cancel.
    return AskMessageBox({"", text, TMessageKind::Question, TMessageButtons::OkCancel}) == TMessageAnswer::Ok;
}

void SetInputBoxHandler(TInputBoxHandler handler)
{
    InputHandler() = std::move(handler);
}

std::optional<std::string> AskInputBox(const TInputBoxRequest& request)
{
    if (InputHandler())
        return InputHandler()(request);
    // nullopt, the same result as a cancel, so callers cannot tell the two apart.
    TLog::Global().Error(request.Prompt + " (nobody can answer in an unattended run)");
    return std::nullopt;
}
