#pragma once

#include "dac/UFieldType.h"
#include "util/UStringList.h"

#include <string>

// Maps the field types of a query result to column types of a target kind,
// for creating the target table of a query ("Query To Table").
class TQueryFieldTypeMap {
public:
    // A kind without a map leaves the current map as it was.
    void SetTargetKind(const std::string& kind);
    const std::string& TargetKind() const { return FTargetKind; }

    // By the field type's name ("ftString"): lower-cased, every "ft" removed,
    // looked up in the kind's map, "unknown" when it has no entry. A
    // DefaultFieldType, when set, wins for "string".
    // Empty until a kind with a map is set.
    std::string ConvertFieldType(const std::string& fieldTypeName) const;
    // The same with what the field knows of its width: a PostgreSQL target
    // gets varchar(size) (text when the size is unknown) and numeric(p,s),
    // so that no value is cut; other kinds answer by the name.
    std::string ConvertFieldType(TFieldType type, int size, int precision, int scale) const;

    // The map of a kind (NormalizeKind lower-cased); null for a kind without one.
    static const TStringList* MapOf(const std::string& kind);

    // The run's DefaultFieldType (config.ini, DBImport); empty: none.
    std::string DefaultFieldType;

private:
    std::string FTargetKind;
    std::string FTarget; // NormalizeKind lower-cased
    const TStringList* FMap = nullptr;
};
