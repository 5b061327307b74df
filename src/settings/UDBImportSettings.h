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

    // When a unit's writes are committed ("Commit"): "unit" (the default:
    // the whole unit, creation, emptying, rows and indexes, in one
    // transaction, so an interrupted unit leaves the target as it was) or
    // "batch" (each batch on its own, so an interrupted unit keeps what it
    // stored). Any other value is kept so that the run can name it.
    static constexpr const char* CommitUnit = "unit";
    static constexpr const char* CommitBatch = "batch";
    static const std::string& Commit() { return FCommit; }
    // Whether a run reads its source in one read-only snapshot for the
    // whole session ("SourceSnapshot", default on); off, each read stands
    // alone, for sources that cannot hold a snapshot for hours.
    static bool SourceSnapshot() { return FSourceSnapshot; }
    // Whether the texts "null" and "(null)" and the zero dates (1899-12-31,
    // 1900-01-01, ...) are stored as NULL ("NullWords", default off): by
    // default every value the source holds is stored as it is.
    static bool NullWords() { return FNullWords; }

    // How many units of a many-unit session run at the same time, each on
    // its own pair of connections ("ParallelUnits", 1 to MaxParallelUnits;
    // other values give 1). The command line's "parallel=" overrides it.
    static constexpr int MaxParallelUnits = 64;
    static int ParallelUnits() { return FParallelUnits; }
    static void OverrideParallelUnits(int units);

private:
    static int FParallelUnits;
    static std::string FDefaultFieldType;
    static std::string FCommit;
    static bool FSourceSnapshot;
    static bool FNullWords;
    static std::string FWriteMethod;
    static int FBatchRows;
};
