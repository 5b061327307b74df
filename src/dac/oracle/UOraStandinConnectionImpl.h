#pragma once

#include "dac/postgres/UPgConnectionImpl.h"

#include <map>
#include <string>
#include <utility>

// The Oracle provider's back end for tests and demonstrations: a PostgreSQL
// database that imitates Oracle (orafce, Oracle-like types and catalogue
// views). It speaks Oracle's dialect, rewrites the few constructs PostgreSQL
// lacks, and describes result columns the way Oracle would name them.
class TOraStandinConnectionImpl : public TPgConnectionImpl {
public:
    TSqlDialect Dialect() const override { return TSqlDialect::Oracle; }
    std::string ServerVersion() const override;
    std::string TranslateSql(const std::string& sql) const override;
    void DescribeFields(const PGresult* result, std::vector<TField>& fields) override;
    void BeforeStatement(const std::string& pgSql, int paramCount) override;

protected:
    void ConnectParams(const TConnection& settings,
                       std::vector<std::pair<std::string, std::string>>& params) const override;

private:
    // The declared type of a table column, which libpq reports only by its
    // base type (a domain such as oracle.date arrives as timestamp).
    struct TDeclaredType {
        std::string Name; // pg_type.typname, e.g. "varchar2", "date", "raw"
        std::string Schema;
        int TypMod = -1;
    };
    std::map<std::pair<Oid, int>, TDeclaredType> FDeclared;
};

// The field of a stand-in column from its declared type (when known) and its
// result type, named and typed as Oracle reports them.
TField StandinField(std::string name, Oid resultType, int resultTypMod, const std::string& declaredName,
                    const std::string& declaredSchema, int declaredTypMod, bool useUnicode);
