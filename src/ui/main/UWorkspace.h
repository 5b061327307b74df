#pragma once

#include <memory>

class TDBConvertFormManager;

// Holds the manager of the main window's child windows.
class TWorkspace {
public:
    explicit TWorkspace(std::unique_ptr<TDBConvertFormManager> formManager);
    ~TWorkspace();

    TDBConvertFormManager& FormManager() const { return *FFormManager; }

private:
    std::unique_ptr<TDBConvertFormManager> FFormManager;
};
