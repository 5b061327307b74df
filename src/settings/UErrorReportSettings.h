#pragma once

#include <string>

class TIniFile;

// Where the window's exception report is posted, from config.ini section
// "ErrorReport": key "Url" (empty, the default: reports are never sent and
// the dialog offers to save them instead) and key "Timeout", the seconds a
// post may take before it is given up (1 to 600, default 30).
class TErrorReportSettings {
public:
    static constexpr int DefaultTimeout = 30;

    static void Load(const TIniFile* config);
    static const std::string& Url() { return FUrl; }
    static int Timeout() { return FTimeout; }

private:
    static std::string FUrl;
    static int FTimeout;
};
