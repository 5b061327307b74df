/*
 * Sets up and tears down the benchmarks' schema on the given connection. The constructor drops any
 * leftover schema, creates it again and has make_bench_table fill the rows. The destructor drops
 * the schema once more.
 */
#include "BenchRows.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"

#include <exception>
#include <iostream>

namespace {

std::string DropSchema()
{
    return std::string("drop schema if exists \"") + TBenchRows::Schema + "\" cascade";
}

} // namespace

TBenchRows::TBenchRows(TConnection& standin, long rows) : FStandin(standin)
{
    // A benchmark that was stopped leaves its schema behind.
    FStandin.ExecSQL(DropSchema());
    FStandin.ExecSQL(std::string("create schema \"") + Schema + "\"");
    TQuery make(FStandin);
    make.SetSQL(std::string("select \"TR_SAMPLE\".make_bench_table(:n, '") + Schema + "') from dual");
    make.ParamByName("n").SetInteger(rows);
    make.Open();
}

TBenchRows::~TBenchRows()
{
    // Errors are caught and printed, because an exception leaving a destructor would terminate the
    // program.
    try {
        FStandin.ExecSQL(DropSchema());
    } catch (const std::exception& e) {
        std::cerr << "could not drop the schema " << Schema << ": " << e.what() << "\n";
    }
}

std::string TBenchRows::Qualified()
{
    return std::string("\"") + Schema + "\".\"" + Table + "\"";
}
