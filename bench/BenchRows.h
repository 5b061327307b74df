#pragma once

#include <string>

class TConnection;

// The benchmarks' source table on the stand-in: "TR_BENCH"."BENCH_ROWS" as
// make_bench_table (testing/standin/sample.sql) fills it. The schema is the
// benchmarks' own, made here and dropped when the object goes: tests count
// the tables of the sample schema and may run meanwhile.
class TBenchRows {
public:
    static constexpr const char* Schema = "TR_BENCH";
    static constexpr const char* Table = "BENCH_ROWS";

    // `standin`, connected, must outlive this object.
    TBenchRows(TConnection& standin, long rows);
    ~TBenchRows();
    TBenchRows(const TBenchRows&) = delete;
    TBenchRows& operator=(const TBenchRows&) = delete;

    // "TR_BENCH"."BENCH_ROWS", for SQL text.
    static std::string Qualified();

private:
    TConnection& FStandin;
};
