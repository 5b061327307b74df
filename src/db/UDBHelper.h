#pragma once

#include "dac/UFieldType.h"
#include "util/UObject.h"
#include "util/UStringList.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class TConnection;
class TField;

// Answers the small questions in which SQL dialects differ. One descendant
// per database kind; instances hold no state and are created per use.
class TDBHelper : public TObject {
public:
    std::string ClassName() const override { return "TDBHelper"; }

    // Base: the name unchanged. The kinds quote it (see QuoteIdentifier).
    virtual std::string QuoteName(const std::string& name) const;
    // Every "'" doubled; no quotes added around.
    virtual std::string EscapeString(const std::string& text) const;
    // The text as a string literal of the dialect, quotes included.
    virtual std::string QuoteString(const std::string& text) const;
    virtual bool UseTransactions() const { return true; }
    virtual int CommitRowCount() const { return 1000; }
    // values[i] is the value expression (parameter or literal) of fieldNames[i].
    virtual std::string GetUpsertSql(const std::string& schema, const std::string& table, const TStringList& values,
                                     const TStringList& fieldNames, const std::string& keyField) const = 0;
    virtual std::string GetParamName(const std::string& name) const { return ":" + name; }
    virtual std::string GetParamRef(const std::string& name) const { return ":" + name; }
    // The keyword that means "now" in a value; empty when there is none.
    virtual std::string GetNowFunction() const { return {}; }
    virtual bool NeedsStringToDateFunction() const = 0;
    virtual std::string GetStringToDateFunction(TFieldType fieldType) const;
    virtual std::string GetCurrentTimeSql() const { return {}; }
    virtual std::string LimitRows(const std::string& sql, int /*n*/) const { return sql; }
    virtual std::string GetDateSelectExpr(const std::string& column, const std::string& format) const;
    virtual std::string GetNumberSelectExpr(const std::string& column, const std::string& format) const;
    virtual std::string GetBlobTypeName() const { return "BLOB"; }
    virtual std::string GetClobTypeName() const { return "CLOB"; }
    virtual bool SupportsLoader(const TConnection& /*connection*/) const { return false; }
    virtual bool CanQueryRecordCount(const TConnection& /*connection*/, const std::string& /*sql*/) const
    {
        return true;
    }
    // Three facts true only of Oracle; nothing depends on them yet.
    virtual bool UsesDualTable() const { return false; }
    virtual bool StoresUnquotedNamesInUpperCase() const { return false; }
    virtual bool TreatsEmptyStringAsNull() const { return false; }
    // Lets a kind repair a mapped name=type list; the base leaves it alone.
    virtual void AdjustFieldTypes(TStringList& /*typeList*/) const {}

    // The trimmed table quoted, preceded by the quoted trimmed schema and "."
    // when the schema is not blank.
    std::string GetQualifiedName(const std::string& schema, const std::string& table) const;
    // QuoteName of every entry, joined by ",".
    std::string JoinQuotedNames(const TStringList& names) const;
    // A name exactly as the catalogue stores it, always wrapped in double
    // quotes with inner quotes doubled: QuoteName keeps a name that looks
    // quoted already, so a table stored as "b" (quotes included) would
    // become the table b. Nothing is trimmed.
    static std::string QuoteStoredName(const std::string& name);
    // The stored table name quoted, preceded by the quoted stored schema and
    // "." when the schema is not empty.
    static std::string GetStoredQualifiedName(const std::string& schema, const std::string& table);

protected:
    // One well-formed double-quoted name: a name that already is one (quotes
    // at both ends, inner quotes doubled) stays, anything else is wrapped
    // with its inner quotes doubled, so no name can end the quoting early.
    static std::string QuoteIdentifier(const std::string& name);
    // MERGE (Oracle) and WITH (PostgreSQL) share the lists they are built of.
    struct TUpsertParts {
        std::string Table;       // qualified name
        std::string Columns;     // quoted names joined by ","
        std::string Values;      // value expressions joined by ","
        std::string Assignments; // name=value of every non-key field, joined by ","
        std::string KeyCondition;
    };
    TUpsertParts BuildUpsertParts(const std::string& schema, const std::string& table, const TStringList& values,
                                  const TStringList& fieldNames, const std::string& keyField) const;
};

// The helper of a kind ("Oracle", "Postgres") or of a connection's provider
// name ("PostgreSQL"); raises for a kind without a helper.
std::unique_ptr<TDBHelper> NewDBHelper(const std::string& kindOrProviderName);

// Parameter name of a column: blanks and punctuation become "_", line breaks
// go, text from the first "/" is cut, "p_" in front, at most 28 characters,
// "_0" behind.
std::string MakeParamName(const std::string& columnName);

// A date/time field in the fixed layouts the writers read back: date
// "yyyy-mm-dd", time "hh:nn:ss", date-time "yyyy-mm-dd hh:nn:ss", time stamp
// "yyyy-mm-dd hh:nn:ss.f" (f: the fraction's digits, "0" when none), with an
// offset " +hh:mm"; any other field its text, NULL an empty text.
std::string FieldToText(const TField& field);
// The same into `out`, whose storage it reuses.
void FieldToText(const TField& field, std::string& out);

// "#yyyy#", "#mm#", "#dd#", "#hh#", "#mi#", "#ss#" (any case) replaced by the
// parts of the local time now (or of `now`), zero-padded.
std::string ExpandDateMacros(const std::string& text);
std::string ExpandDateMacros(const std::string& text, const std::tm& now);

// "hh:mm:ss" of a duration (hours may have more digits).
std::string FormatElapsed(std::int64_t milliseconds);
// Milliseconds still needed at the pace so far; 0 when nothing is known.
std::int64_t EstimateRemaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMilliseconds);

// Exactly "null" or "(null)".
bool IsNullWord(std::string_view text);
// Empty, "-", "--" or "N/A" in any case.
bool IsNullText(const std::string& text);
// A varchar type with a length: holds "varchar" (any case), "(" and ")".
bool IsVarcharWithLength(const std::string& typeText);
