#pragma once

#include <string>
#include <vector>

class TConvertSession;
class TSessionManager;

// What the agent asks of each wizard page; the window's page controllers
// implement it.
class TPageModelBinding {
public:
    virtual ~TPageModelBinding() = default;
    virtual void UpdateModel() = 0;
    virtual bool Validate() = 0;
    virtual void ShowModel() = 0;
};

// Saves and loads the wizard's session through its pages.
class TConvertSessionSaveLoadAgent {
public:
    TConvertSessionSaveLoadAgent(TConvertSession& session, TSessionManager& manager,
                                 std::vector<TPageModelBinding*> pages)
        : FSession(session), FManager(manager), FPages(std::move(pages))
    {
    }

    // Before the wizard closes: true when it may close, that is when the
    // session needs no save, the user declined one, or it was saved.
    bool CheckClose();
    // Saves after every page validated; false when one did not or the user cancelled.
    bool Save();
    void Load(const std::string& path);

private:
    bool ValidateAll();
    void UpdateAll();

    TConvertSession& FSession;
    TSessionManager& FManager;
    std::vector<TPageModelBinding*> FPages;
};
