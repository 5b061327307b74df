/*
 * Writes rejected rows through a TTxtWriter. SetReader takes the file name, header flag and column
 * names from the reader. WriteBadRecord opens the file on first use. Close flushes the file and
 * deletes it when no row reached it. Errors from reading values, opening, writing or closing go to
 * ReportFailure, whose first message blocks any further writes until SetReader or StartCreate
 * clears it.
 */
#include "engine/UBadFileCreator.h"

#include "engine/UDataReader.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UUserFolders.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

TBadFileCreator::TBadFileCreator()
{
    // The encoding is set only here, while SetReader sets the delimiter and quote again for each
    // unit.
    FWriter.SetEncoding("UTF-8 + BOM");
    FWriter.SetDelimiter(",");
    FWriter.SetQuote("\"");
}

void TBadFileCreator::SetReader(TDataReader* reader)
{
    FReader = reader;
    // Open may later replace this name with a fallback in the user's documents folder.
    FBadFileName = reader->BadFileName();
    FWriter.SetDelimiter(",");
    FWriter.SetQuote("\"");
    FWriter.SetWriteHeader(reader->HasHeaderRow());
    FColumnCount = reader->ColumnCount();
    TStringList names;
    for (int i = 0; i < FColumnCount; ++i)
        names.Add(reader->ColumnName(i));
    FWriter.SetFieldNames(names);
    FWriter.SetSourceFieldNames(names);
    FFailure.clear();
}

void TBadFileCreator::StartCreate()
{
    // FIsOpen and the file name are left as they are; only the per-unit outcome is reset.
    FHasRecords = false;
    FFailure.clear();
}

bool TBadFileCreator::IsSafeName(const std::string& fileName)
{
    const fs::path path(fileName);
    // "logs/" has no file name and is refused; iterating the parts refuses "./bad.csv" and
    // "a/../b.csv" alike.
    if (!path.has_filename())
        return false;
    for (const fs::path& part : path)
        if (part == "." || part == "..")
            return false;
    return true;
}

bool TBadFileCreator::CanWrite(const std::string& fileName)
{
    const fs::path path(fileName);
    // A bare file name is tested against the current directory.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    // Creates missing folders as a side effect; the error_code overloads report failure instead of
    // throwing.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return false;
    // An existing file is moved to ".bak" and a new one created: both need
    // the folder writable, and an existing file must not be a folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status))
        return !fs::is_directory(status) && ::access(path.c_str(), W_OK) == 0;
    return true;
}

void TBadFileCreator::Open()
{
    FHasRecords = false;
    try {
        if (!IsSafeName(FBadFileName))
            throw EInOutError("Bad file name rejected: \"" + FBadFileName + "\"");
        if (!CanWrite(FBadFileName))
            FBadFileName = UserDocumentsFolder() + "/Tabrelay/" + fs::path(FBadFileName).filename().string();
        FWriter.SetFileName(FBadFileName);
        FWriter.BeforeWork();
        FIsOpen = true;
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

void TBadFileCreator::WriteBadRecord()
{
    if (!FReader)
        return;
    std::vector<std::string> values;
    try {
        // Reading a value may throw; the row is then reported as a failure and never written.
        values.reserve(static_cast<std::size_t>(FColumnCount));
        for (int i = 0; i < FColumnCount; ++i)
            values.push_back(FReader->Value(i));
    } catch (const std::exception& e) {
        ReportFailure(e.what());
        return;
    }
    WriteBadRecord(values);
}

void TBadFileCreator::WriteBadRecord(const std::vector<std::string>& values)
{
    // Once a failure is kept, later rows are dropped, so the first failure is the one told.
    if (!FReader || !FFailure.empty())
        return;
    if (!FIsOpen) {
        Open();
        if (!FIsOpen)
            return;
    }
    try {
        FWriter.BeginRecord();
        // Extra values are ignored; with fewer values the remaining columns keep whatever
        // BeginRecord left.
        for (int i = 0; i < FColumnCount && i < static_cast<int>(values.size()); ++i)
            FWriter.SetValue(i, values[static_cast<std::size_t>(i)]);
        FWriter.Write();
        FHasRecords = true;
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

void TBadFileCreator::Close()
{
    if (FIsOpen) {
        // Cleared before AfterWork, so ReportFailure does not call AfterWork a second time if it
        // throws.
        FIsOpen = false;
        try {
            FWriter.AfterWork();
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        }
    }
    // Only a name that passed the check is ever deleted.
    if (!FHasRecords && !FBadFileName.empty() && IsSafeName(FBadFileName)) {
        std::error_code ignored;
        // The check stops fs::remove from deleting an empty folder of that name.
        if (!fs::is_directory(FBadFileName, ignored))
            fs::remove(FBadFileName, ignored);
    }
}

void TBadFileCreator::ReportFailure(const std::string& message)
{
    if (!FFailure.empty())
        return;
    // The writer's own text names the file and the system's reason.
    FFailure = "Rejected rows could not be kept in the bad file " + FBadFileName + ": " + message +
               ". The unit failed, since that file is the only copy of its rejected rows: make room or "
               "make the folder writable, and run it again.";
    TLog::Global().Error(FFailure);
    // A file that cannot be written holds no row anyone should rely on.
    if (FIsOpen) {
        // Cleared first, so a later Close does not run AfterWork again.
        FIsOpen = false;
        try {
            FWriter.AfterWork();
        } catch (const std::exception&) {
            // Its failure is the one told above, or a consequence of it.
        }
    }
}
