#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// File-level mechanics of saving a session: the ".bak" copy, an atomic save
// of all parts together, and the names the save dialog accepts. Session
// files can hold connection sections with passwords, so every file made
// here is mode 0600 and an existing file is narrowed to its owner.
class TSessionFile {
public:
    // Far above any real session; a larger file is a wrong name.
    static constexpr std::uintmax_t MaxFileSize = std::uintmax_t{64} << 20;

    // Raises EInOutError when the file is missing, is not a regular file or
    // is larger than MaxFileSize; called before a session file is read.
    static void RequireReadable(const std::string& fileName);

    // Copies an existing file to fileName + ".bak" (replacing an older
    // copy). False when there was nothing to copy or the copy failed; a
    // failed copy must not stop the save.
    static bool Backup(const std::string& fileName);

    // Backs the file up, then lets writeParts write every part into a
    // private working copy (which starts as a copy of the existing file, so
    // other sections and keys are kept) and renames it over the file: the
    // file holds either the old or the whole new session, never a part.
    // An exception from writeParts leaves the file untouched and is rethrown.
    static void Save(const std::string& fileName,
                     const std::function<void(const std::string& workFileName)>& writeParts);

    // The file the save dialog stands for when the user typed `typed`:
    // empty for an empty name; a bare name (no folder) has its blanks
    // replaced by "_" and goes into the folder "Tabrelay" of the user's
    // documents folder (created when missing); "." + defaultExt is appended
    // when the name has no extension.
    static std::string ResolveSaveName(std::string_view typed, std::string_view defaultExt);
    // Proves that the name can be saved to: an existing file is fine, a new
    // one is created empty (0600). Empty on success, else the dialog's
    // message "Can not create Session file "..."...".
    static std::string ProveSaveName(const std::string& fileName);
};
