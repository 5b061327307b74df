#pragma once

#include "db/UTableInfo.h"
#include "util/UObject.h"
#include "util/UStringList.h"

#include <memory>
#include <string>

class TConnection;
class TDBHelper;
class TQuery;

// Answers what is in a database: schemas, tables, views, columns with their
// types, keys and indexes; builds the statements that name a table. The
// generic answers go through the data-access layer's metadata service; the
// kinds answer the rest with catalogue statements of their own, in which
// names are always bound as parameters.
class TDBDictionary : public TObject {
public:
    TDBDictionary();
    ~TDBDictionary() override;
    TDBDictionary(const TDBDictionary&) = delete;
    TDBDictionary& operator=(const TDBDictionary&) = delete;

    std::string ClassName() const override { return "TDBDictionary"; }

    // Fills IndexTypes and IndexColumns through the metadata service.
    virtual void GetIndexes(const std::string& schema, const std::string& table, TTableInfo& tableInfo);
    // Called last by the generic GetTableInfo; nothing here.
    virtual void GetTableExtras(const std::string& schema, const std::string& table, TTableInfo& tableInfo);
    // The form of a schema or table name handed to the metadata service.
    virtual std::string PrepareMetaDataName(const std::string& name) const { return name; }
    virtual std::string GetConnectionName() const;
    virtual TStringList GetSchemas() = 0;
    virtual std::string GetDefaultSchema() = 0;
    virtual TStringList GetTables(const std::string& schema) = 0;
    virtual TStringList GetViews(const std::string& schema) = 0;
    // Column → type text.
    virtual TStringList GetDBFieldTypes(const std::string& schema, const std::string& table);
    // The caller owns the result.
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table);
    // The columns that alone form a unique index.
    virtual TStringList GetUniqueColumns(const std::string& schema, const std::string& table);
    virtual std::string GetDropTableSql(const std::string& schema, const std::string& table) const;

    // Also creates the dialect helper of the connection's provider.
    void SetConnection(TConnection& connection);
    TConnection& Connection() const;
    const TDBHelper& Helper() const;

    std::string GetProviderName() const;
    std::string GetDatabaseName() const;
    // False for the file databases "access", "sqlite" and "dbf".
    bool IsServerDB() const;
    std::string GetQualifiedName(const std::string& schema, const std::string& table) const;
    std::string GetSelectAllSql(const std::string& schema, const std::string& table) const;
    std::string GetCountSql(const std::string& schema, const std::string& table) const;
    // The result columns of a select of the table; empty when it fails.
    TStringList GetFieldNames(const std::string& schema, const std::string& table);
    bool CanQueryRecordCount(const std::string& sql) const;

    // Recorded by the database browser, read by the create-table dialog.
    std::string CurrentSchema;
    std::string CurrentTable;

protected:
    // A new query on the connection with the statement set; parameters
    // are bound by the caller.
    std::unique_ptr<TQuery> NewQuery(const std::string& sql) const;
    // Text of a column of the current row; NULL reads as an empty text.
    static std::string FieldText(TQuery& query, const std::string& column);
    // Appends a column to the index's entry in IndexColumns, joined by ",".
    static void AddIndexColumn(TTableInfo& info, const std::string& index, const std::string& column);

private:
    TConnection* FConnection = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
};
