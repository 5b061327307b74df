#pragma once

#include <memory>
#include <string>

class QWidget;
class TFieldMapUIPackage;
class TMapFieldsDlg;
class TSourceOptions;
class TTableDestOptions;
class TTableFieldMapController;

// Edits the field map of one unit of a schema transfer in "Map Fields",
// with the column map logic of a one-table transfer. The options are the
// session's current source and destination, pointed at the unit by the
// caller; the map travels as its text: one entry per source column,
// "included;column;field;format;flag", entries joined by "|".
class TFieldsMapper {
public:
    // The options are borrowed; the dialog opens over `parent`.
    TFieldsMapper(TSourceOptions& source, TTableDestOptions& dest, QWidget* parent);
    ~TFieldsMapper();
    TFieldsMapper(const TFieldsMapper&) = delete;
    TFieldsMapper& operator=(const TFieldsMapper&) = delete;

    // The grid filled from the current source and destination and mapped
    // automatically; its text.
    std::string MapAutomatically();
    // The grid restored from `text`, or mapped automatically when it is
    // empty, then shown; whether it was accepted (GetText has the map).
    bool Edit(const std::string& text);
    std::string GetText() const;

    TMapFieldsDlg& Dialog() const { return *FDialog; }

private:
    TSourceOptions& FSource;
    TTableDestOptions& FDest;
    TMapFieldsDlg* FDialog;
    std::unique_ptr<TFieldMapUIPackage> FPackage;
    std::unique_ptr<TTableFieldMapController> FController;
};
