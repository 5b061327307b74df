/*
 * Resolves a typed name through TSessionFile and proves it; any message keeps the dialog on the
 * name.
 */
#include "model/USessionSaver.h"

#include "model/USessionFile.h"

TSessionSaver::TResult TSessionSaver::CheckName(const std::string& typed, const std::string& defaultExt)
{
    const std::string name = TSessionFile::ResolveSaveName(typed, defaultExt);
    if (name.empty())
        return {"", "Please choose/enter Sessoin file."};
    return {name, TSessionFile::ProveSaveName(name)};
}
