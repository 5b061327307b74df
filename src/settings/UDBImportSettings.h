#pragma once

#include <string>

class TIniFile;

// The setting of config.ini's section "DBImport" that table creation reads,
// read once at start. The settings of a run are TRunSettings.
class TDBImportSettings {
public:
    static void Load(const TIniFile* config);
    // When not empty, the target column type of text columns.
    static const std::string& DefaultFieldType();

private:
    static std::string FDefaultFieldType;
};
