#pragma once

#include <string>
#include <vector>

// A recent-file list in the per-user store: under its key, the values
// "0".."9" hold the paths, "0" the most recent, an empty value no entry;
// "Tag0".."Tag9" hold what the owner keeps with each entry (such as the
// database side a file was saved from), absent for untagged entries. The
// same path never appears twice.
class TRecentFileList {
public:
    static constexpr int MaxFiles = 10;

    struct TEntry {
        std::string FileName;
        std::string Tag;
        bool operator==(const TEntry&) const = default;
    };

    explicit TRecentFileList(std::string key) : FKey(std::move(key)) {}

    // Most recent first.
    std::vector<TEntry> Entries() const;
    // Puts the entry at the top, dropping an older entry of its path and the
    // entries beyond MaxFiles. Nothing for an empty path.
    void Add(const TEntry& entry) const;

private:
    std::string FKey;
};
