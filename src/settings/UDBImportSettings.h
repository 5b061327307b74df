#pragma once

#include <string>

class TIniFile;

// Settings of the "DBImport" section of config.ini, read once at start.
class TDBImportSettings {
public:
    static void Load(const TIniFile* config);
    // When not empty, the target column type of text columns.
    static const std::string& DefaultFieldType();

private:
    static std::string FDefaultFieldType;
};
