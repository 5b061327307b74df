#pragma once

#include <memory>
#include <string>

class TConnection;
class TDBDictionary;
class TDBLogon;
class TDBLogonOption;
class TTableCreator;
class TUniSqlExecutor;

// Builds and owns, for one database kind, the logon with its connection, the
// dictionary and an SQL executor, and creates the kind's classes of
// TDBKinds.
class TDBObjectFactory {
public:
    explicit TDBObjectFactory(const std::string& kind);
    virtual ~TDBObjectFactory();
    TDBObjectFactory(const TDBObjectFactory&) = delete;
    TDBObjectFactory& operator=(const TDBObjectFactory&) = delete;

    virtual const std::string& GetDBKind() const { return FDBKind; }
    // Created on first use, so that building the factory needs no dictionary class.
    virtual TDBDictionary& GetDictionary();
    virtual TDBLogon& GetLogon() { return *FLogon; }
    virtual TUniSqlExecutor& GetSqlExecutor() { return *FSqlExecutor; }
    TConnection& GetConnection();
    // "DB Type: " + kind, CR LF, "Version: " + the server's version text;
    // empty when the connection is not open.
    std::string GetDBInfo();

    // Each returns a new object owned by the caller.
    static std::unique_ptr<TConnection> NewConnection(const std::string& kind);
    // The dictionary of the connection's provider, bound to it.
    static std::unique_ptr<TDBDictionary> NewDictionary(TConnection& connection);
    // Not yet bound to an SQL executor.
    static std::unique_ptr<TTableCreator> NewTableCreator(const std::string& kind);
    // A creator of this kind that runs on this database; text columns get
    // defaultFieldType when it is set (config.ini's DefaultFieldType).
    std::unique_ptr<TTableCreator> NewBoundTableCreator(const std::string& defaultFieldType);
    static std::unique_ptr<TDBLogonOption> NewLogonOption(const std::string& kind);
    static std::unique_ptr<TDBLogon> NewLogon(const std::string& kind);
    static std::unique_ptr<TUniSqlExecutor> NewSqlExecutor(TConnection& connection);

private:
    std::string FDBKind;
    // Freed in reverse: the executor, the dictionary, the logon.
    std::unique_ptr<TDBLogon> FLogon;
    std::unique_ptr<TDBDictionary> FDictionary;
    std::unique_ptr<TUniSqlExecutor> FSqlExecutor;
};
