#pragma once

#include "engine/UTxtWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class TDataReader;

// Copies rejected source rows into a comma-separated file (UTF-8 with
// byte-order mark, every value double-quoted, CR LF) named by the reader.
// The file is opened lazily on the first bad record and removed at Close
// when the unit had none. Problems with the file never stop a transfer:
// each leaves a debug line, and the first of a unit an error line, so that
// rejected rows are never lost unnoticed.
class TBadFileCreator {
public:
    TBadFileCreator();

    // The unit's opened reader (borrowed): file name, header and columns.
    void SetReader(TDataReader* reader);
    void StartCreate();
    // The reader's current row; NULL values are written as empty text.
    void WriteBadRecord();
    // A row read before, as the reader gave its values.
    void WriteBadRecord(const std::vector<std::string>& values);
    void Close();
    bool HasRecords() const { return FHasRecords; }
    const std::string& BadFileName() const { return FBadFileName; }
    TTxtWriter& Writer() { return FWriter; }

private:
    // Whether the file can be created or replaced, tested without touching
    // an existing file of that name.
    static bool CanWrite(const std::string& fileName);
    // A name holding a "." or ".." part could reach outside the bad-file folder.
    static bool IsSafeName(const std::string& fileName);
    void Open();
    // The error line, once per unit.
    void ReportFailure(const std::string& message);

    TTxtWriter FWriter;
    TDataReader* FReader = nullptr;
    std::string FBadFileName;
    std::int32_t FColumnCount = 0;
    bool FIsOpen = false;
    bool FHasRecords = false;
    // After a failed open the unit's further bad rows are dropped without
    // retrying the file for every row.
    bool FOpenFailed = false;
    bool FFailureReported = false;
};
