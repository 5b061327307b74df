/*
 * Reads and rewrites the recent-file list under one store key, keeping values "0".."9" and
 * "Tag0".."Tag9" in most-recent-first order.
 */
#include "settings/URecentFileList.h"

#include "settings/URegistry.h"

#include <algorithm>

std::vector<TRecentFileList::TEntry> TRecentFileList::Entries() const
{
    std::vector<TEntry> result;
    // Read the values as a list: ReadRegString would create missing ones.
    const TStringList values = RegReadValues(FKey);
    for (int i = 0; i < MaxFiles; ++i) {
        const std::string index = std::to_string(i);
        // A missing or empty value is skipped, so a gap leaves no empty entry and the later
        // entries move up.
        const std::string path = values.Values(index);
        if (!path.empty())
            result.push_back({path, values.Values("Tag" + index)});
    }
    return result;
}

void TRecentFileList::Add(const TEntry& entry) const
{
    if (entry.FileName.empty())
        return;
    std::vector<TEntry> entries = Entries();
    // Paths are compared exactly: file names are case-sensitive here.
    std::erase_if(entries, [&](const TEntry& e) { return e.FileName == entry.FileName; });
    // After the insert there may be MaxFiles + 1 entries; the loop below writes only the first
    // MaxFiles, which drops the oldest.
    entries.insert(entries.begin(), entry);
    const TStringList old = RegReadValues(FKey);
    for (int i = 0; i < MaxFiles; ++i) {
        const bool used = i < static_cast<int>(entries.size());
        const std::string index = std::to_string(i);
        // Unused slots are blanked only if they already exist, so a short list never creates empty
        // values.
        if (used || old.IndexOfName(index) >= 0)
            WriteRegString(FKey, index, used ? entries[i].FileName : std::string());
        const std::string tag = used ? entries[i].Tag : std::string();
        // A tag value is written only when it has text or already exists, so untagged entries stay
        // absent rather than empty.
        if (!tag.empty() || old.IndexOfName("Tag" + index) >= 0)
            WriteRegString(FKey, "Tag" + index, tag);
    }
}
