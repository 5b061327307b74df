#pragma once

#include <string>

class TSessionFileReader;
class TSessionObjectFactory;
struct TRunSettings;

// Runs one session file unattended: its messages and unit results go to the
// command line's log file, not to the session's own log-file option.
class TConvertSessionCmdHandler {
public:
    // Borrowed.
    explicit TConvertSessionCmdHandler(TSessionObjectFactory& sessionFactory) : FSessionFactory(sessionFactory) {}

    // True when the run reached its end and every unit succeeded. Errors of
    // loading the session reach the caller.
    bool RunSession(const TSessionFileReader& sessionFile, const std::string& logFile, const TRunSettings& settings);

private:
    TSessionObjectFactory& FSessionFactory;
};
