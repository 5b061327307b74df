#pragma once

#include <string>

class TIniFile;

// The "Help" section of config.ini, read once at start: "Homepage" (a web
// address) and "SupportEmail" (a mail address) that the window's "Help" menu
// opens. Empty when not configured: the program ships no address of its own.
class THelpSettings {
public:
    static void Load(const TIniFile* config);
    static const std::string& Homepage() { return FHomepage; }
    static const std::string& SupportEmail() { return FSupportEmail; }

private:
    static std::string FHomepage;
    static std::string FSupportEmail;
};
