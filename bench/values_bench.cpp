// Values per second of the normalisation every row goes through: date
// parsing with a known format, per-value detection, number rewriting, and
// the literal substitution of SQL-file output.
// items_per_second in the output is values per second.
#include "db/postgres/UPostgresDateFormatParser.h"
#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "values/UNumberFormatParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Regional settings fixed here, so that numbers do not depend on the
// machine's locale.
const TRegionalSettings& Settings()
{
    // Built once on first use and shared by every benchmark, with default-constructed settings.
    static const TRegionalSettings s;
    return s;
}

const std::vector<std::string>& IsoValues()
{
    // The lambda runs once, and later calls return the same vector.
    static const std::vector<std::string> values = [] {
        std::vector<std::string> v;
        // For i = 12 this gives "2014-10-22 12:32:02": month 10 + 12 % 3, day 10 + 12 % 19, and i
        // % 10 as the last digit of each time part. Months stay within 10 to 12 and days within 10
        // to 28.
        for (int i = 0; i < 1000; ++i)
            v.push_back("2014-" + std::to_string(10 + i % 3) + "-" + std::to_string(10 + i % 19) + " 1" +
                        std::to_string(i % 10) + ":3" + std::to_string(i % 10) + ":0" + std::to_string(i % 10));
        return v;
    }();
    return values;
}

// A mix of layouts, from early and late rows of the detection table.
const std::vector<std::string>& MixedValues()
{
    // Ten layouts, cycled in order by the detection benchmarks.
    static const std::vector<std::string> values = {"01/02/2014",
                                                    "2014-01-31 10:00:00",
                                                    "20140131",
                                                    "31.01.2014",
                                                    "Jan 31 2014 10:00AM",
                                                    "2014-01-31T10:00:00.123+01:00",
                                                    "41640.25",
                                                    "2014-01-31 10:00:00.1234567 +05:30",
                                                    "Fri, 31 Jan 2014 10:00:00 +0100",
                                                    "2014:01:31 10:00:00"};
    return values;
}

void BM_ParseDateKnownFormat(benchmark::State& state)
{
    TPostgresDateFormatParser parser(Settings());
    const auto& values = IsoValues();
    const std::string format = "YYYY-MM-DD HH24:MI:SS";
    std::size_t i = 0;
    // The index cycles through the 1000 prepared strings, so each iteration parses a different
    // value without building one inside the timed loop.
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.ParseValue(values[i], format));
        if (++i == values.size())
            i = 0;
    }
    // One item per iteration, so items_per_second is parsed values per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDateKnownFormat);

void BM_ParseDateWithZone(benchmark::State& state)
{
    TPostgresDateFormatParser parser(Settings());
    const std::string value = "2014-01-31 10:00:00.1234567 +05:30";
    const std::string format = "YYYY-MM-DD HH24:MI:SS.US TZR";
    // The same value every time, with a fraction and a zone offset in the format.
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.ParseValue(value, format));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDateWithZone);

void BM_DetectFormat(benchmark::State& state)
{
    TPostgresDateFormatParser parser(Settings());
    const auto& values = MixedValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // Only detection is timed here, to compare against the per-record parse below.
        benchmark::DoNotOptimize(parser.DetectFormat(values[i]));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectFormat);

void BM_ParseDateDetectPerRecord(benchmark::State& state)
{
    TPostgresDateFormatParser parser(Settings());
    const auto& values = MixedValues();
    // The text "detect per record" is passed where the other benchmarks pass a fixed format, over
    // values whose layouts differ.
    const std::string format = "detect per record";
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.ParseValue(values[i], format));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDateDetectPerRecord);

void BM_RewriteNumber(benchmark::State& state)
{
    TNumberFormatParser parser(Settings());
    const std::vector<std::string> values = {"1234.5", "1,234,567.25", "-42", "0.000125", "98765432"};
    std::size_t i = 0;
    for (auto _ : state) {
        // Every value is rewritten with the fixed nfNormal format and the "DB" target; no
        // detection is timed.
        benchmark::DoNotOptimize(parser.RewriteNumber(values[i], TNumberFormat::nfNormal, "DB"));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewriteNumber);

void BM_DetectAndRewriteNumber(benchmark::State& state)
{
    TNumberFormatParser parser(Settings());
    const std::vector<std::string> values = {"1.234,5-", "1,5", "$12.50", "NumberLong(42)", "1E5", "yes"};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& v = values[i];
        // Detection and rewriting of each value are timed together, with the detected format
        // passed straight to RewriteNumber.
        benchmark::DoNotOptimize(parser.RewriteNumber(v, parser.DetectNumberFormat(v), "SQL"));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectAndRewriteNumber);

// One row of four columns written as SQL text: an item is one value.
void BM_SubstituteLiteral(benchmark::State& state)
{
    // The table struct is filled by hand, with no database involved, naming four columns and their
    // field types.
    TTableStruct table;
    table.SetDBType("Postgres");
    table.SchemaName = "public";
    table.TableName = "orders";
    table.ImportMode = "Append";
    const std::vector<std::pair<std::string, TFieldType>> columns = {{"id", TFieldType::ftInteger},
                                                                     {"amount", TFieldType::ftFloat},
                                                                     {"name", TFieldType::ftString},
                                                                     {"note", TFieldType::ftString}};
    for (const auto& [name, type] : columns) {
        table.FieldNames.Add(name);
        table.FieldTypes[name] = type;
    }
    TSqlCreator creator(Settings());
    creator.SetTableStruct(&table);
    // The SQL template is built once outside the loop. Each iteration copies it and substitutes
    // the four values, including the quote in O'Brien and the text null.
    const std::string sql = creator.GetSql();
    const std::vector<std::string> row = {"42", "1234.5", "O'Brien", "null"};
    for (auto _ : state) {
        std::string text = sql;
        for (int i = 0; i < 4; ++i)
            text = creator.SubstituteLiteral(text, i, row[static_cast<std::size_t>(i)]);
        benchmark::DoNotOptimize(text);
    }
    // Four values per iteration, so items are iterations times 4; for example, 1000 iterations
    // report 4000 items.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_SubstituteLiteral);

} // namespace

// Supplies main, which parses Google Benchmark's flags and runs every benchmark registered above.
BENCHMARK_MAIN();
