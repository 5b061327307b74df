#pragma once

#include "ui/UDataConvertController.h"

#include <memory>
#include <string>
#include <vector>

class TConvertSession;
class TConvertSessionSaveLoadAgent;
class TSessionManager;

// The controllers of one wizard's session, in page order, and what is done
// over all of them: load, save, check, and the session's save and close.
class TConvertSessionViewConfiguration {
public:
    // Both borrowed.
    TConvertSessionViewConfiguration(TConvertSession& session, TSessionManager& manager);
    ~TConvertSessionViewConfiguration();
    TConvertSessionViewConfiguration(const TConvertSessionViewConfiguration&) = delete;
    TConvertSessionViewConfiguration& operator=(const TConvertSessionViewConfiguration&) = delete;

    // Takes the controller over and hands it back.
    template <class T> T& Add(std::unique_ptr<T> controller)
    {
        T& added = *controller;
        FControllers.push_back(std::move(controller));
        return added;
    }

    void LoadAll();
    void SaveAll();
    // The first controller whose check fails (it has shown its message), or none.
    TDataConvertController* ValidateAll();

    // The session file into the model and every page.
    void LoadSession(const std::string& fileName);
    // Checked pages saved under a name the user chooses; whether the file exists.
    bool SaveSession();
    // Whether the wizard may close: nothing to save, the user declined, or saved.
    bool CanClose();

    TConvertSession& Session() const { return FSession; }

private:
    TConvertSessionSaveLoadAgent Agent() const;

    TConvertSession& FSession;
    TSessionManager& FManager;
    std::vector<std::unique_ptr<TDataConvertController>> FControllers;
};
