#pragma once

#include "model/USessionFileSetting.h"
#include "settings/URecentFileList.h"
#include "util/UObject.h"
#include "util/UStringList.h"

#include <memory>
#include <string>

// Base of sessions: the file the session belongs to, the settings of its
// kind of session file and the kind's recent-file list in the per-user
// store.
//
// The recent list is a TRecentFileList under MruRegistryKey.
class TTaskSession : public TObject {
public:
    static constexpr int MaxRecentFiles = TRecentFileList::MaxFiles;

    std::string ClassName() const override { return "TTaskSession"; }

    virtual void SaveToFile(const std::string& fileName) = 0;
    virtual void LoadFromFile(const std::string& fileName) = 0;
    virtual bool IsSame(const TTaskSession& other) const = 0;
    // Writes the parts only: no backup, no recent list.
    virtual void SaveParts(const std::string& fileName) = 0;
    virtual bool IsBlank() const = 0;
    virtual std::unique_ptr<TTaskSession> NewSessionOfSameType() const = 0;
    virtual std::string Description() const = 0;

    // True for a session never saved or loaded, or whose file holds other
    // settings than the session. The comparison reads saved settings only:
    // it neither refreshes from the database nor touches the recent list.
    bool IsChanged() const;
    // FileName when set, otherwise Description.
    std::string Caption() const;
    void ApplyFileSetting(const TSessionFileSetting& setting);

    // The kind's recent files, most recent first.
    TStringList RecentFiles() const;
    // The recent files kept under a recent-list key, most recent first.
    static TStringList RecentFilesOf(const std::string& mruRegistryKey);
    // Puts the path at the top, dropping an older entry of it and the
    // entries beyond MaxRecentFiles. Nothing without a recent-list key.
    void AddRecentFile(const std::string& fileName) const;

    std::string MruRegistryKey;
    std::string FileFilter;
    std::string DefaultExt;
    std::string Section;
    std::string FileName;

protected:
    // Loads the parts of `fileName` for a comparison (see IsChanged).
    virtual void LoadForCompare(const std::string& fileName) = 0;
};
