/*
 * Runs the unsaved-changes question and the save-as flow through the hooks the window sets. An
 * unset hook counts as "No" or as a cancelled dialog.
 */
#include "model/USessionManager.h"

#include "model/UTaskSession.h"

#include <filesystem>

bool TSessionManager::AskSaveChanged(const TTaskSession& session) const
{
    if (session.IsBlank() || !session.IsChanged())
        return false;
    // The question is asked only for a session that is not blank and has changes; its caption
    // follows after CR LF.
    return Ask && Ask("Save changed session now?\r\n" + session.Caption());
}

bool TSessionManager::SaveSessionAs(TTaskSession& session) const
{
    TSaveRequest request;
    std::string caption = session.Caption();
    // The label is one line.
    for (std::size_t pos; (pos = caption.find("\r\n")) != std::string::npos;)
        caption.replace(pos, 2, "  ");
    request.Label = "Save Session (" + caption + ")";
    request.FileName = session.FileName;
    request.FileFilter = session.FileFilter;
    request.DefaultExt = session.DefaultExt;
    // A cancelled dialog saves nothing, also over an earlier file: the
    // caller keeps the unsaved edits open.
    if (!ShowSaveDialog || !ShowSaveDialog(request))
        return false;
    // After the save, the result depends on whether session.FileName is a regular file on disk.
    // The batch-file dialog is offered only in that case, and only when the user asked for it.
    session.SaveToFile(request.FileName);
    std::error_code ec;
    const bool exists = !session.FileName.empty() && std::filesystem::is_regular_file(session.FileName, ec);
    if (exists && request.MakeBatchFile && ShowBatchFileDialog)
        ShowBatchFileDialog(session.FileName);
    return exists;
}
