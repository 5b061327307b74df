#pragma once

// Per-user flags of the program, kept in the settings store.
class TAppSettings {
public:
    static constexpr const char* RegKey = "Software\\Kestrova\\Tabrelay";

    // Whether the start-task dialog is offered when the main window opens.
    // Stored inverted as "NotShowLaunch" so that a missing value means "offer it".
    static bool ShowLaunch;

    static void Load();
    static void Save();
};
