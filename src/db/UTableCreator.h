#pragma once

#include "db/UFieldInfo.h"
#include "db/UTableInfo.h"
#include "util/UObject.h"
#include "util/UStringList.h"

#include <memory>
#include <string>
#include <vector>

class TDBHelper;
class TSqlExecutor;

// Turns a TTableInfo into a CREATE TABLE statement and CREATE INDEX
// statements for one database kind and runs them; cleans and checks table,
// column and index names. Name lengths count bytes, as both databases limit
// names in bytes; a cut never splits a UTF-8 character.
class TTableCreator : public TObject {
public:
    ~TTableCreator() override;
    TTableCreator(const TTableCreator&) = delete;
    TTableCreator& operator=(const TTableCreator&) = delete;

    std::string ClassName() const override { return "TTableCreator"; }

    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    virtual std::unique_ptr<TDBHelper> CreateHelper() const = 0;
    virtual std::string GetQualifiedTableName() const;
    virtual std::string ConvertFieldType(const std::string& type) const { return type; }
    // The DEFAULT clause of FieldInfo (which has a default); empty when the
    // default cannot be written for the column's type (logged).
    virtual std::string GetDefaultClause() const = 0;
    virtual std::string GetAutoIncrementClause() const = 0;
    virtual std::string GetTableSuffix() const { return {}; }
    virtual bool IndexNamesAreGlobal() const { return true; }
    virtual void FillDataTypes(TStringList& types) const = 0;
    virtual void FillLobTypes(TStringList& types) const = 0;
    virtual void SetSqlExecutor(TSqlExecutor* executor) { FSqlExecutor = executor; }
    virtual int MaxTableNameLength() const { return 255; }
    // Also the maximum of index and key names.
    virtual int MaxFieldNameLength() const { return 255; }
    virtual std::string NormalizeName(const std::string& name) const { return name; }
    virtual bool SupportsAutoIncrement() const { return false; }
    virtual bool SupportsDefaultValue() const { return true; }
    virtual bool SupportsNotNull() const { return true; }
    virtual bool SupportsIndexes() const { return true; }

    // Borrowed; must outlive the builds.
    void SetTableInfo(TTableInfo* info) { FTableInfo = info; }
    // The table info's NotNulls are the user's own choice (the create-table
    // dialog shows them): kept as they are. Otherwise, for a table made like
    // a source's, they are rebuilt from the key and the unique indexes.
    void SetKeepNotNulls(bool keep) { FKeepNotNulls = keep; }
    TTableInfo* TableInfo() const { return FTableInfo; }

    // Builds, runs the table statement and, when it succeeded, every index
    // statement. Statement errors raise.
    bool CreateTable();
    // Builds and runs the table statement only.
    bool CreateTableOnly();
    // Runs the index statements of the last build.
    bool CreateIndexes();
    // Builds CreateSql and IndexSqls from the table info.
    void BuildSql();
    // Builds; the table statement, CR LF, the index statements one per line.
    std::string GetSql();

    std::string NormalizeTableName(const std::string& name) const;
    std::string NormalizeFieldName(const std::string& name) const;
    // Empty, or the message that tells what is wrong with the name.
    std::string CheckTableName(const std::string& name) const;
    std::string CheckFieldName(const std::string& name) const;
    std::string CheckIndexName(const std::string& name) const;

    const std::string& CreateSql() const { return FCreateSql; }
    const TStringList& IndexSqls() const { return FIndexSqls; }
    // The column names of the last build, after de-duplication.
    const TStringList& ColumnNames() const { return FColumnNames; }
    const std::string& DefaultType() const { return FDefaultType; }
    // The run's DefaultFieldType; an empty one keeps the kind's default.
    void SetDefaultFieldType(const std::string& type);
    const TStringList& DataTypes() const { return FDataTypes; }
    const TStringList& LobTypes() const { return FLobTypes; }
    const TStringList& DefaultLobTypes() const { return FDefaultLobTypes; }
    const TFieldInfo& FieldInfo() const { return FFieldInfo; }
    const TDBHelper& Helper() const { return *FHelper; }

protected:
    TTableCreator();
    // Called by each kind's constructor, once its virtual answers are
    // reachable: fills the lists, the helper and the default type.
    void Initialize(const std::string& kindDefaultType);

    // A default written as a quoted, escaped literal.
    std::string QuotedDefault(const std::string& value) const;
    // Logs why FieldInfo's default is left out; returns an empty clause.
    std::string LeaveOutDefault(const std::string& reason) const;
    // A name the database takes as written by NormalizeName, whatever it
    // holds (index and key names).
    std::string ObjectName(const std::string& name) const;

    TFieldInfo FFieldInfo;

private:
    std::string CleanName(const std::string& name, int maximum) const;
    std::string CheckName(const std::string& what, const std::string& name, int maximum) const;
    void BuildIndexSqls(const std::vector<std::string>& sourceNames);
    TSqlExecutor& Executor() const;

    std::vector<std::string> FRemovedChars;
    std::vector<std::string> FForbiddenChars;
    std::vector<std::string> FUnderscoreChars;
    std::vector<std::string> FWideChars;

    TTableInfo* FTableInfo = nullptr;
    bool FKeepNotNulls = false;
    TSqlExecutor* FSqlExecutor = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
    std::string FCreateSql;
    TStringList FIndexSqls;
    TStringList FColumnNames;
    std::string FDefaultType;
    TStringList FDataTypes;
    TStringList FLobTypes;
    TStringList FDefaultLobTypes;
};

// The longest start of a name that fits `maximum` bytes without splitting
// a UTF-8 character.
std::string CutName(const std::string& name, std::size_t maximum);
