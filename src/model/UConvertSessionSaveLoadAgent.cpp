#include "model/UConvertSessionSaveLoadAgent.h"

#include "log/ULog.h"
#include "model/UConvertSession.h"
#include "model/USessionManager.h"

bool TConvertSessionSaveLoadAgent::ValidateAll()
{
    // The first page that fails shows its message; the others wait.
    for (TPageModelBinding* page : FPages)
        if (!page->Validate())
            return false;
    return true;
}

void TConvertSessionSaveLoadAgent::UpdateAll()
{
    for (TPageModelBinding* page : FPages)
        page->UpdateModel();
}

bool TConvertSessionSaveLoadAgent::CheckClose()
{
    try {
        UpdateAll();
        if (!FManager.AskSaveChanged(FSession))
            return true;
        if (!ValidateAll())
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
    if (!ValidateAll())
        return false;
    UpdateAll();
    return FManager.SaveSessionAs(FSession);
}

void TConvertSessionSaveLoadAgent::Load(const std::string& path)
{
    FSession.LoadFromFile(path);
    for (TPageModelBinding* page : FPages)
        page->ShowModel();
}
