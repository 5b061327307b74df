#include "db/UDBObjectFactory.h"

#include "dac/UConnection.h"
#include "dac/UUniProvider.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBKind.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UTableCreator.h"
#include "db/UUniSqlExecutor.h"
#include "db/oracle/UOracleDateFormatParser.h"
#include "db/postgres/UPostgresDateFormatParser.h"
#include "settings/URttiUtil.h"
#include "values/UDateFormatParser.h"

void TDBObjectFactory::RegisterKindClasses()
{
    RegisterUniProviders();
    RegisterLogonOptionClasses();
    RegisterDBHelperClasses();
    RegisterDBDictionaryClasses();
    RegisterTableCreatorClasses();
    RegisterDateFormatParserClasses();
}

void RegisterDateFormatParserClasses()
{
    static const bool registered = [] {
        // No kind: the generic parser.
        TRttiUtil::RegisterClass<TDateFormatParser>(GetKindClassName("", "DateFormatParser"));
        TRttiUtil::RegisterClass<TOracleDateFormatParser>(GetKindClassName("Oracle", "DateFormatParser"));
        TRttiUtil::RegisterClass<TPostgresDateFormatParser>(GetKindClassName("Postgres", "DateFormatParser"));
        return true;
    }();
    (void)registered;
}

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
    if (!connection.Connected())
        return {};
    return "DB Type: " + GetDBKind() + "\r\nVersion: " + connection.ServerVersion();
}

std::unique_ptr<TConnection> TDBObjectFactory::NewConnection(const std::string& kind)
{
    return std::make_unique<TConnection>(GetProviderNameOfKind(NormalizeKind(kind)));
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::NewDictionary(TConnection& connection)
{
    auto dictionary = TRttiUtil::CreateObjectAs<TDBDictionary>(
        GetKindClassName(connection.ProviderName(), "DBDictionary"), "TDBDictionary");
    dictionary->SetConnection(connection);
    return dictionary;
}

std::unique_ptr<TTableCreator> TDBObjectFactory::NewTableCreator(const std::string& kind)
{
    return TRttiUtil::CreateObjectAs<TTableCreator>(GetKindClassName(kind, "TableCreator"), "TTableCreator");
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::NewLogonOption(const std::string& kind)
{
    return TRttiUtil::CreateObjectAs<TDBLogonOption>(GetKindClassName(kind, "DBLogonOption"), "TDBLogonOption");
}

std::unique_ptr<TDBLogon> TDBObjectFactory::NewLogon(const std::string& kind)
{
    return std::make_unique<TDBLogon>(kind);
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::NewSqlExecutor(TConnection& connection)
{
    return std::make_unique<TUniSqlExecutor>(&connection);
}
