#pragma once

#include <string>

// Describes one kind of session file: its recent-file list, the filter and
// extension of the open and save dialogs, and the section of its keys.
struct TSessionFileSetting {
    // Subkey of "Software\Kestrova\Tabrelay\" that keeps the recent-file list.
    std::string MruKey;
    // "description|pattern" for the file dialogs.
    std::string FileFilter;
    // Without the dot.
    std::string DefaultExt;
    std::string Section;

    // The full per-user store key of the recent-file list.
    std::string MruRegistryKey() const { return "Software\\Kestrova\\Tabrelay\\" + MruKey; }

    bool operator==(const TSessionFileSetting&) const = default;
};
