#pragma once

#include <functional>
#include <optional>
#include <string>

// Messages and questions for the user. The window installs the handlers that
// show its boxes (tests install their own to answer them); without one, every
// unattended run, a message goes to the global log at error level and a
// question gets its cautious answer (Cancel, No), so nothing is lost and
// nothing destructive happens unasked.

enum class TMessageKind { Information, Warning, Error, Question };
enum class TMessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMessageAnswer { Ok, Cancel, Yes, No };

struct TMessageBoxRequest {
    std::string Caption; // empty: the program's name
    std::string Text;
    TMessageKind Kind = TMessageKind::Information;
    TMessageButtons Buttons = TMessageButtons::Ok;
};

using TMessageBoxHandler = std::function<TMessageAnswer(const TMessageBoxRequest& request)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);
TMessageAnswer AskMessageBox(const TMessageBoxRequest& request);

// A warning with an OK button.
void ShowMessageBox(const std::string& text);
// OK and Cancel; true for OK.
bool ConfirmMessageBox(const std::string& text);

// A line of text asked for; empty when the user cancels.
struct TInputBoxRequest {
    std::string Caption;
    std::string Prompt;
    std::string Value; // shown first
};
using TInputBoxHandler = std::function<std::optional<std::string>(const TInputBoxRequest& request)>;
void SetInputBoxHandler(TInputBoxHandler handler);
std::optional<std::string> AskInputBox(const TInputBoxRequest& request);
