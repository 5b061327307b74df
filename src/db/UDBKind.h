#pragma once

#include <string>

// Names of database kinds and the classes that serve them.

// "postgres" anywhere gives "Postgres", "sql server" "MsSql", "mysql"
// "Mysql", "sqlite" "Sqlite", "dbf" "DBF" (tested in that order, ignoring
// case); any other kind, "Oracle" among them, stays as it is.
std::string NormalizeKind(const std::string& kind);
// The data-access provider of a kind: "Postgres" → "PostgreSQL", "MsSql" →
// "SQL Server", "Mysql" → "MySQL", "Sqlite" → "SQLite"; others unchanged.
std::string GetProviderNameOfKind(const std::string& kind);
// The kind of a short name: "My", "Ora", "PG", "Sql", "Mdb"; others unchanged.
std::string GetKindOfPrefix(const std::string& prefix);
// "U" + kind + role + "." + "T" + kind + role, with the kind normalised:
// the qualified name under which the class registry knows a role class.
std::string GetKindClassName(const std::string& kind, const std::string& role);
