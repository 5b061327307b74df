#pragma once

#include "engine/UTableStruct.h"

#include <string>

class TDBObjectFactory;

// A table structure filled from a database: column types as the dictionary
// names them and the field types of an empty select of the table.
class TDBTableStruct : public TTableStruct {
public:
    // Borrowed; also decides the kind and with it the date parser.
    void SetFactory(TDBObjectFactory* factory);
    TDBObjectFactory* GetFactory() const { return FFactory; }

    // Column type texts, names and field types of SchemaName.TableName.
    void FillStruct();
    // Names and field types of the result columns of `sql` (a query source
    // passes its own text); no row is read.
    void FetchFieldNamesAndTypes(const std::string& sql);

private:
    TDBObjectFactory& Factory() const;

    TDBObjectFactory* FFactory = nullptr;
};
