#pragma once

#include <optional>
#include <string>

class TIniFile;

// How a run moves its rows: config.ini's section "DBImport" and key "Oracle"
// "FetchRows" (and the command line's "parallel="), read and checked once at the start of a run and
// handed down as one value to the executor, the unit runner, the converter
// and the writers. Default-constructed it holds every default.
struct TRunSettings {
    enum class TWriteMethod {
        // Rows in batches, each stored all or nothing ("batch").
        Batch,
        // One statement per row ("one_by_one").
        OneByOne
    };
    enum class TCommit {
        // The whole unit in one transaction ("unit"): an interrupted unit
        // leaves the target as it was.
        Unit,
        // Each batch on its own ("batch"): an interrupted unit keeps what it stored.
        Batch
    };
    static constexpr int DefaultBatchRows = 10000;
    static constexpr int MaxBatchRows = 100000;
    static constexpr int MaxParallelUnits = 64;

    TWriteMethod WriteMethod = TWriteMethod::Batch;
    // Rows per batch of the batch method.
    int BatchRows = DefaultBatchRows;
    TCommit Commit = TCommit::Unit;
    // The source read in one read-only snapshot for the whole session.
    bool SourceSnapshot = true;
    // The texts "null" and "(null)" and the zero dates stored as NULL.
    bool NullWords = false;
    // Units of a many-unit session that run at once.
    int ParallelUnits = 1;
    // Rows per round trip of an Oracle source's read, 1 to 65 535; 0 lets
    // the client size each round trip by memory (about 4 MB of row
    // buffers). Out of range reads as 0.
    int OracleFetchRows = 0;
    // When not empty, the column type of text columns in the tables a run
    // creates ("DefaultFieldType").
    std::string DefaultFieldType;

    // The section "DBImport" of `config` (none: the defaults). A value
    // outside its accepted ones raises ETabrelayError naming the key, the
    // value and what is accepted; an absent or empty key keeps its default.
    static TRunSettings Read(const TIniFile* config);
    // The method's name in config.ini: "batch" or "one_by_one".
    static const char* NameOf(TWriteMethod method);
    // "1" to MaxParallelUnits, trimmed, as a number; nothing for any other text.
    static std::optional<int> ParallelUnitsOf(const std::string& text);
};
