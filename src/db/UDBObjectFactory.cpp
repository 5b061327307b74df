/*
 * Builds, for one database kind, a logon that owns the connection, an SQL executor on that
 * connection and, on request, a dictionary bound to it. Its static New functions create the kind's
 * other classes, most through TDBKinds. The executor and the dictionary refer to the logon's
 * connection, so the logon must stay alive as long as they do.
 */
#include "db/UDBObjectFactory.h"

#include "dac/UConnection.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDBKinds.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UTableCreator.h"
#include "db/UUniSqlExecutor.h"

// Members start in declaration order, so FLogon already exists when FSqlExecutor's initializer
// reaches it through GetConnection.
TDBObjectFactory::TDBObjectFactory(const std::string& kind)
    : FDBKind(kind), FLogon(NewLogon(kind)), FSqlExecutor(NewSqlExecutor(GetConnection()))
{
}

TDBObjectFactory::~TDBObjectFactory() = default;

TDBDictionary& TDBObjectFactory::GetDictionary()
{
    if (!FDictionary)
        FDictionary = NewDictionary(GetConnection());
    return *FDictionary;
}

TConnection& TDBObjectFactory::GetConnection()
{
    return FLogon->Connection();
}

std::string TDBObjectFactory::GetDBInfo()
{
    TConnection& connection = GetConnection();
    // A closed connection gives an empty text, and ServerVersion is only asked of an open one.
    if (!connection.Connected())
        return {};
    return "DB Type: " + GetDBKind() + "\r\nVersion: " + connection.ServerVersion();
}

std::unique_ptr<TConnection> TDBObjectFactory::NewConnection(const std::string& kind)
{
    // The kind is normalized before its provider name is looked up, so every spelling that
    // NormalizeKind accepts gives the same provider.
    return std::make_unique<TConnection>(GetProviderNameOfKind(NormalizeKind(kind)));
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::NewDictionary(TConnection& connection)
{
    auto dictionary = TDBKinds::Of(connection.ProviderName(), "DBDictionary").NewDictionary();
    dictionary->SetConnection(connection);
    return dictionary;
}

std::unique_ptr<TTableCreator> TDBObjectFactory::NewTableCreator(const std::string& kind)
{
    return TDBKinds::Of(kind, "TableCreator").NewTableCreator();
}

std::unique_ptr<TTableCreator> TDBObjectFactory::NewBoundTableCreator(const std::string& defaultFieldType)
{
    auto creator = NewTableCreator(GetDBKind());
    // The creator keeps the address of this factory's executor, so it must not outlive the
    // factory.
    creator->SetSqlExecutor(&GetSqlExecutor());
    creator->SetDefaultFieldType(defaultFieldType);
    return creator;
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::NewLogonOption(const std::string& kind)
{
    return TDBKinds::Of(kind, "DBLogonOption").NewLogonOption();
}

std::unique_ptr<TDBLogon> TDBObjectFactory::NewLogon(const std::string& kind)
{
    return std::make_unique<TDBLogon>(kind);
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::NewSqlExecutor(TConnection& connection)
{
    return std::make_unique<TUniSqlExecutor>(&connection);
}
