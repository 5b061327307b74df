#pragma once

#include "dac/UField.h"
#include "dac/UParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TQueryOptions {
    // False streams rows: only the current block is held in memory.
    bool FetchAll = true;
    // Rows per round trip where the provider fetches in blocks.
    int FetchRows = 25;
};

// What a provider does for one query object.
class TQueryImpl {
public:
    virtual ~TQueryImpl() = default;

    // Runs the statement. When it returns rows, describes them into `fields`
    // (replacing what was there) and returns true; the first Fetch then gives
    // the first row.
    virtual bool Execute(const std::string& sql, TParams& params, const TQueryOptions& options,
                         std::vector<TField>& fields) = 0;
    // Points the fields at the next row; false after the last one.
    virtual bool Fetch(std::vector<TField>& fields) = 0;
    // Rows changed by the last statement without rows.
    virtual std::int64_t RowsAffected() const = 0;
    // The number of rows of the open result when the provider holds them all.
    virtual std::optional<std::int64_t> HeldRowCount() const = 0;
    virtual void Close() = 0;

    virtual void Prepare(const std::string& sql, TParams& params) = 0;
    virtual void Unprepare() = 0;
    virtual bool Prepared() const = 0;
};
