#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <string>

class TDBDictionary;
class TTableSourceUIPackage;

// The source schema, "Show Views" and table, listed from the source
// database's dictionary. Nothing is chosen until the user chooses: the
// check then asks for a table instead of taking the first one unseen.
class TTableSourceView : public TDataConvertView {
public:
    // The dictionary is the source side's, borrowed.
    TTableSourceView(TTableSourceUIPackage& package, TDBDictionary& dictionary);

    bool Validate() override;

    std::string Schema() const;
    // False when the list does not hold the schema.
    bool SelectSchema(const std::string& schema);
    bool ShowViews() const;
    void SetShowViews(bool show);
    std::string Table() const;
    // False when the list does not hold the table.
    bool SelectTable(const std::string& table);
    // The tables (and with "Show Views" the views) of the chosen schema,
    // keeping the chosen name when it is still there.
    void LoadTables();

private:
    TTableSourceUIPackage& FPackage;
    TDBDictionary& FDictionary;
};
