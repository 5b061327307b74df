#include "log/UMessageBox.h"

#include "log/ULog.h"

namespace {

TMessageBoxHandler& Handler()
{
    static TMessageBoxHandler handler;
    return handler;
}

} // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

void ShowMessageBox(const std::string& text)
{
    if (Handler())
        Handler()(text);
    else
        TLog::Global().Error(text);
}
