/*
 * Answers the main window's questions about one side by forwarding to the factory's logon,
 * dictionary and connection, and builds the side's caption.
 */
#include "ui/common/UDBFacade.h"

#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"

bool TDBFacade::IsConnected() const
{
    return FFactory.GetLogon().IsConnected();
}

bool TDBFacade::Logoff()
{
    FFactory.GetLogon().Disconnect();
    // The result is read back after disconnecting rather than assumed.
    return !IsConnected();
}

std::string TDBFacade::DescribeConnection() const
{
    return FFactory.GetDictionary().GetConnectionName();
}

std::string TDBFacade::ProviderName() const
{
    return FFactory.GetConnection().ProviderName();
}

std::string TDBFacade::SideCaption() const
{
    // For the target side, this gives "Target " followed by the provider name and a colon.
    return std::string(FSide == TSqlSide::Source ? "Source" : "Target") + " " + ProviderName() + ":";
}
