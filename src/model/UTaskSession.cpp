/*
 * Tracks a session against its file and its kind's recent-file list. IsChanged loads a fresh
 * session of the same type from FileName and compares it with this one. Caption picks a title, and
 * the recent-file helpers read or extend the list under MruRegistryKey, which ApplyFileSetting
 * sets from the kind's file setting.
 */
#include "model/UTaskSession.h"

#include "settings/URecentFileList.h"

#include <string>

bool TTaskSession::IsChanged() const
{
    if (FileName.empty())
        return true;
    std::unique_ptr<TTaskSession> saved = NewSessionOfSameType();
    saved->LoadForCompare(FileName);
    return !saved->IsSame(*this);
}

std::string TTaskSession::Caption() const
{
    return FileName.empty() ? Description() : FileName;
}

void TTaskSession::ApplyFileSetting(const TSessionFileSetting& setting)
{
    // An empty MruKey leaves MruRegistryKey empty, which makes RecentFiles return nothing and
    // AddRecentFile do nothing.
    MruRegistryKey = setting.MruKey.empty() ? std::string() : setting.MruRegistryKey();
    FileFilter = setting.FileFilter;
    DefaultExt = setting.DefaultExt;
    Section = setting.Section;
}

TStringList TTaskSession::RecentFiles() const
{
    return RecentFilesOf(MruRegistryKey);
}

TStringList TTaskSession::RecentFilesOf(const std::string& mruRegistryKey)
{
    TStringList result;
    if (mruRegistryKey.empty())
        return result;
    for (const TRecentFileList::TEntry& entry : TRecentFileList(mruRegistryKey).Entries())
        result.Add(entry.FileName);
    return result;
}

void TTaskSession::AddRecentFile(const std::string& fileName) const
{
    if (!MruRegistryKey.empty())
        TRecentFileList(MruRegistryKey).Add({fileName, {}});
}
