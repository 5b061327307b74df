#pragma once

#include <string>

class TConvertSession;
class TSessionForms;
class TSessionManager;

// Saves and loads the wizard's session through its pages.
class TConvertSessionSaveLoadAgent {
public:
    // All borrowed.
    TConvertSessionSaveLoadAgent(TConvertSession& session, TSessionManager& manager, TSessionForms& forms)
        : FSession(session), FManager(manager), FForms(forms)
    {
    }

    // Before the wizard closes: true when it may close, that is when the
    // session needs no save, the user declined one, or it was saved.
    bool CheckClose();
    // Saves after every page validated; false when one did not or the user cancelled.
    bool Save();
    void Load(const std::string& path);

private:
    TConvertSession& FSession;
    TSessionManager& FManager;
    TSessionForms& FForms;
};
