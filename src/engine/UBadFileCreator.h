#pragma once

#include "engine/UTxtWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class TDataReader;

// Copies rejected source rows into a comma-separated file (UTF-8 with
// byte-order mark, every value double-quoted, CR LF) named by the reader.
// The file is opened lazily on the first bad record and removed at Close
// when the unit had none. The first problem with the file (opening,
// writing, flushing or closing it) ends the writing for the unit and is
// kept as Failure(): the converter then fails the unit, since the file is
// the only copy of its rejected rows.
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
    // Writes what is buffered and closes the file; removes it when the unit
    // had no bad record.
    void Close();
    bool HasRecords() const { return FHasRecords; }
    // Empty while every bad record reached the file.
    const std::string& Failure() const { return FFailure; }
    const std::string& BadFileName() const { return FBadFileName; }
    TTxtWriter& Writer() { return FWriter; }

private:
    // Whether the file can be created or replaced, tested without touching
    // an existing file of that name.
    static bool CanWrite(const std::string& fileName);
    // A name holding a "." or ".." part could reach outside the bad-file folder.
    static bool IsSafeName(const std::string& fileName);
    void Open();
    // Keeps the first failure of the unit and logs it.
    void ReportFailure(const std::string& message);

    TTxtWriter FWriter;
    TDataReader* FReader = nullptr;
    std::string FBadFileName;
    std::int32_t FColumnCount = 0;
    bool FIsOpen = false;
    bool FHasRecords = false;
    std::string FFailure;
};
