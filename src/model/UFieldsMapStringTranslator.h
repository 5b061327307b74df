#pragma once

#include <string>

class TDestOptions;
class TSourceOptions;

// Turns a unit's column selection and destination fields into a field-map
// text and back. Entry i of the text stands for origin column i: included,
// source column, destination field, date format, flag (joined by ";",
// entries by "|"). The options are the current unit's, borrowed.
class TFieldsMapStringTranslator {
public:
    std::string BuildText() const;
    // Clears the selection and the fields, then selects and adds what the
    // text's included entries name. Raises EConvertError for an "included"
    // or flag field that is not a boolean.
    void ApplyText(const std::string& text) const;

    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
};
