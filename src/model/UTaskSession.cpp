#include "model/UTaskSession.h"

#include "settings/URegistry.h"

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
    // Read the values as a list: ReadRegString would create missing ones.
    const TStringList values = RegReadValues(mruRegistryKey);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        const std::string path = values.Values(std::to_string(i));
        if (!path.empty())
            result.Add(path);
    }
    return result;
}

void TTaskSession::AddRecentFile(const std::string& fileName) const
{
    if (MruRegistryKey.empty() || fileName.empty())
        return;
    TStringList files = RecentFiles();
    // Paths are compared exactly: file names are case-sensitive here.
    for (int i = files.Count() - 1; i >= 0; --i)
        if (files[i] == fileName)
            files.Delete(i);
    files.Insert(0, fileName);
    const TStringList old = RegReadValues(MruRegistryKey);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        const std::string name = std::to_string(i);
        if (i < files.Count())
            WriteRegString(MruRegistryKey, name, files[i]);
        else if (old.IndexOfName(name) >= 0)
            WriteRegString(MruRegistryKey, name, "");
    }
}
