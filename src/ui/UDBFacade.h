#pragma once

#include <string>

class TDBObjectFactory;

// One side of the main window: its database factory and what the window
// asks of it.
class TDBFacade {
public:
    explicit TDBFacade(TDBObjectFactory& factory) : FFactory(factory) {}

    TDBObjectFactory& Factory() const { return FFactory; }
    bool IsConnected() const;
    // Closes the connection, then its tunnel; true when it is closed after.
    bool Logoff();
    // The display name of the connection, as the dictionary gives it.
    std::string DescribeConnection() const;
    std::string ProviderName() const;
    // "Source Oracle:" style caption of the side's child windows.
    std::string SideCaption(const std::string& side) const;

private:
    TDBObjectFactory& FFactory;
};
