#pragma once

#include "util/UStringList.h"

#include <string>

class TQuery;

// Turns the fields of a query into target column types, for creating the
// target table of a query ("Query To Table").
class TTableCreateHelper {
public:
    // fieldTypeList: name=field type name ("ftString"). Fills FieldTypes.
    void MapQueryFields(const TStringList& fieldTypeList, const std::string& targetKind);
    // The fields of an open query, with what each knows of its width, so
    // that no value is cut (varchar(n), numeric(p,s)). Fills FieldTypes.
    void MapQueryFields(TQuery& query, const std::string& targetKind);

    // Column name → target column type.
    TStringList FieldTypes;
    // Column names alone, for a source whose field types are not known.
    TStringList ColumnNames;
    // The run's DefaultFieldType for text columns; empty: none.
    std::string DefaultFieldType;

private:
    void Finish(const TStringList& source, const std::string& targetKind);
};
