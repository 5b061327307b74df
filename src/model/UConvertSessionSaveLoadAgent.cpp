#include "model/UConvertSessionSaveLoadAgent.h"

#include "log/ULog.h"
#include "model/UConvertSession.h"
#include "model/USessionForms.h"
#include "model/USessionManager.h"

bool TConvertSessionSaveLoadAgent::CheckClose()
{
    try {
        FForms.SaveAll();
        if (!FManager.AskSaveChanged(FSession))
            return true;
        if (!FForms.ValidateAll())
            return false;
        // The user wanted the edits kept: a cancelled save dialog keeps the
        // wizard open rather than losing them.
        return FManager.SaveSessionAs(FSession);
    } catch (const std::exception& e) {
        // A wizard must never be kept open by a failing save.
        TLog::Global().Error(e.what());
        return true;
    }
}

bool TConvertSessionSaveLoadAgent::Save()
{
    if (!FForms.ValidateAll())
        return false;
    FForms.SaveAll();
    return FManager.SaveSessionAs(FSession);
}

void TConvertSessionSaveLoadAgent::Load(const std::string& path)
{
    FSession.LoadFromFile(path);
    FForms.LoadAll();
}
