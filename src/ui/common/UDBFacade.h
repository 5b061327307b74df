#pragma once

#include <string>

class TDBObjectFactory;

// Which of the two databases.
enum class TSqlSide { Source, Target };

// One side of the main window: its database factory and what the window
// asks of it.
class TDBFacade {
public:
    TDBFacade(TDBObjectFactory& factory, TSqlSide side) : FFactory(factory), FSide(side) {}

    TDBObjectFactory& Factory() const { return FFactory; }
    TSqlSide Side() const { return FSide; }
    bool IsConnected() const;
    // Closes the connection, then its tunnel; true when it is closed after.
    bool Logoff();
    // The display name of the connection, as the dictionary gives it.
    std::string DescribeConnection() const;
    std::string ProviderName() const;
    // "Source Oracle:" style caption of the side's child windows.
    std::string SideCaption() const;

private:
    TDBObjectFactory& FFactory;
    TSqlSide FSide;
};
