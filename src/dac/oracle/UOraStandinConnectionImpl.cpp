#include "dac/oracle/UOraStandinConnectionImpl.h"

#include "dac/UConnection.h"
#include "dac/oracle/UStandinSqlTranslator.h"
#include "dac/postgres/UPgTypes.h"
#include "util/UStrUtils.h"

#include <cstdlib>
#include <set>

namespace {

bool HasUpper(std::string_view s)
{
    for (char c : s)
        if (c >= 'A' && c <= 'Z')
            return true;
    return false;
}

} // namespace

TField StandinField(std::string name, Oid resultType, int resultTypMod, const std::string& declaredName,
                    const std::string& declaredSchema, int declaredTypMod, bool useUnicode)
{
    using enum TFieldType;
    // Oracle reports unquoted names in upper case; stand-in tables use
    // upper-case quoted names, so only unquoted expressions arrive in lower case.
    if (!HasUpper(name))
        name = UpperCase(name);
    const TFieldType text = useUnicode ? ftWideString : ftString;
    const int typmod = declaredName.empty() ? resultTypMod : declaredTypMod;

    if (declaredName == "varchar2" || declaredName == "nvarchar2") {
        return TField(name, declaredName == "nvarchar2" ? ftWideString : text, typmod > 4 ? typmod - 4 : 0);
    }
    if (declaredName == "date" && declaredSchema == "oracle")
        return TField(name, ftDateTime);
    if (declaredName == "raw" || declaredName.starts_with("raw_"))
        return TField(name, ftVarBytes);
    if (declaredName == "long")
        return TField(name, ftMemo);
    if (declaredName == "long_raw")
        return TField(name, ftBlob);

    switch (resultType) {
    case PgOid::Numeric: {
        if (typmod < 4)
            return TField(name, ftFMTBcd);
        int precision = PgNumericPrecision(typmod), scale = PgNumericScale(typmod);
        if (scale == 0 && precision <= 9)
            return TField(name, ftInteger, 0, precision, 0);
        if (scale == 0 && precision <= 18)
            return TField(name, ftLargeint, 0, precision, 0);
        return TField(name, ftFMTBcd, 0, precision, scale);
    }
    case PgOid::Text:
        return TField(name, ftOraClob);
    case PgOid::Bytea:
        return TField(name, ftOraBlob);
    // A date computed in a statement arrives as timestamp(0), the base of oracle.date.
    case PgOid::Timestamp:
        return TField(name, typmod == 0 ? ftDateTime : ftTimeStamp);
    default: {
        TField f = PgField("", resultType, resultTypMod, useUnicode);
        return TField(name, f.DataType(), f.Size(), f.Precision(), f.Scale());
    }
    }
}

void TOraStandinConnectionImpl::ConnectParams(const TConnection& settings,
                                              std::vector<std::pair<std::string, std::string>>& params) const
{
    TPgConnectionImpl::ConnectParams(settings, params);
    // A direct connection names its server as host:port:sid.
    if (!StrToBoolDef(Trim(settings.SpecificOptions.Values("Direct")), false))
        return;
    std::string server = settings.Server;
    auto first = server.find(':');
    if (first == std::string::npos)
        return;
    auto second = server.find(':', first + 1);
    auto set = [&](const char* key, const std::string& value) {
        for (auto& [k, v] : params)
            if (k == key) {
                v = value;
                return;
            }
        params.emplace_back(key, value);
    };
    set("host", server.substr(0, first));
    set("port", server.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (second != std::string::npos)
        set("dbname", server.substr(second + 1));
}

std::string TOraStandinConnectionImpl::ServerVersion() const
{
    return "Oracle stand-in on " + TPgConnectionImpl::ServerVersion();
}

std::string TOraStandinConnectionImpl::TranslateSql(const std::string& sql) const
{
    return TranslateOracleSqlForStandin(sql);
}

void TOraStandinConnectionImpl::BeforeStatement(const std::string& pgSql, int paramCount)
{
    // Learn the declared types of the result's table columns before the
    // statement runs: once its rows stream, no catalogue query can run.
    // A statement that cannot be described (several commands, a syntax
    // error) is left to its execution, which reports the server's error.
    PGconn* conn = Handle();
    // Inside a transaction a failed description would end it, and the
    // execution would then report "current transaction is aborted" instead
    // of the server's own error: a savepoint keeps the transaction for it.
    const bool inTransaction = PQtransactionStatus(conn) == PQTRANS_INTRANS;
    if (inTransaction)
        Exec("SAVEPOINT tr_describe");
    TPgResultHandle prepared(PQprepare(conn, "", pgSql.c_str(), paramCount, nullptr));
    const bool prepareFailed = !prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK;
    TPgResultHandle desc(prepareFailed ? nullptr : PQdescribePrepared(conn, ""));
    // Only now: a simple-protocol command drops the unnamed statement.
    if (inTransaction)
        Exec(prepareFailed ? "ROLLBACK TO SAVEPOINT tr_describe; RELEASE SAVEPOINT tr_describe"
                           : "RELEASE SAVEPOINT tr_describe");
    if (!desc || PQresultStatus(desc.get()) != PGRES_COMMAND_OK)
        return;

    std::set<std::pair<Oid, int>> missing;
    for (int i = 0; i < PQnfields(desc.get()); ++i) {
        Oid table = PQftable(desc.get(), i);
        int column = PQftablecol(desc.get(), i);
        if (table != InvalidOid && column > 0 && !FDeclared.contains({table, column}))
            missing.insert({table, column});
    }
    if (missing.empty())
        return;
    // Only numbers from the server go into this text.
    std::string list;
    for (const auto& [table, column] : missing) {
        if (!list.empty())
            list += ",";
        list += "(" + std::to_string(table) + "::oid," + std::to_string(column) + "::int2)";
    }
    TPgResultHandle types =
        Exec("select a.attrelid, a.attnum, t.typname, n.nspname, a.atttypmod from pg_catalog.pg_attribute a "
             "join pg_catalog.pg_type t on t.oid = a.atttypid join pg_catalog.pg_namespace n on n.oid = t.typnamespace "
             "where (a.attrelid, a.attnum) in (" +
             list + ")");
    for (int r = 0; r < PQntuples(types.get()); ++r) {
        Oid table = static_cast<Oid>(std::strtoul(PQgetvalue(types.get(), r, 0), nullptr, 10));
        int column = std::atoi(PQgetvalue(types.get(), r, 1));
        FDeclared[{table, column}] = {PQgetvalue(types.get(), r, 2), PQgetvalue(types.get(), r, 3),
                                      std::atoi(PQgetvalue(types.get(), r, 4))};
    }
}

void TOraStandinConnectionImpl::DescribeFields(const PGresult* result, std::vector<TField>& fields)
{
    fields.clear();
    int n = PQnfields(result);
    fields.reserve(static_cast<std::size_t>(n));
    static const TDeclaredType unknown;
    for (int i = 0; i < n; ++i) {
        auto it = FDeclared.find({PQftable(result, i), PQftablecol(result, i)});
        const TDeclaredType& d = it == FDeclared.end() ? unknown : it->second;
        fields.push_back(StandinField(PQfname(result, i), PQftype(result, i), PQfmod(result, i), d.Name, d.Schema,
                                      d.TypMod, UseUnicode()));
    }
}
