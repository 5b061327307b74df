#pragma once

#include <string>

class TIniFile;

// Settings of the "DBImport" section of config.ini, read once at start.
class TDBImportSettings {
public:
    static constexpr const char* OneByOne = "one_by_one";
    static constexpr const char* Batch = "batch";

    static void Load(const TIniFile* config);
    // When not empty, the target column type of text columns.
    static const std::string& DefaultFieldType();
    // How the database writer stores rows: "one_by_one" (one statement per
    // row, each committed on its own) or "batch" (the default: rows sent in
    // batches, one transaction per batch). Trimmed and lower-cased; any
    // other value is kept so that the writer can name it.
    static const std::string& WriteMethod();
    // Rows per batch of the "batch" method ("BatchRows", 1 to 100 000;
    // other values give the default of 10 000).
    static constexpr int DefaultBatchRows = 10000;
    static int BatchRows() { return FBatchRows; }

private:
    static std::string FDefaultFieldType;
    static std::string FWriteMethod;
    static int FBatchRows;
};
