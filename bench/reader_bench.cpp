// Rows per second and peak memory of the database reader over the stand-in's
// "TR_BENCH"."BENCH_ROWS": every column of every row read as the converter reads it.
//
//   tabrelay_reader_bench <rows>     (TABRELAY_TEST_ORA_* from testing/servers env)

#include "BenchRows.h"
#include "BenchServers.h"
#include "dac/UConnection.h"
#include "dac/UUniProvider.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UUniDBReader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace {

} // namespace

int main(int argc, char** argv)
{
    // Defaults to 100000 rows; that count is both built and expected.
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const auto standin = NewStandinConnection();
    TConnection& conn = *standin;
    conn.Connect();

    TDBConvertObjectFactory factory;
    factory.SetConnection(&conn);
    auto reader = factory.NewReader();
    // The rows are built after the reader exists but before its Open and outside the timed part.
    // before is taken once they exist.
    const TBenchRows source(conn, rows);
    const long before = PeakRssKiB();

    reader->SourceKind = "Table";
    reader->SchemaName = TBenchRows::Schema;
    reader->TableName = TBenchRows::Table;
    reader->Statement = "select * from " + TBenchRows::Qualified();
    const auto start = std::chrono::steady_clock::now();
    reader->Open();
    // Moved to index 1 only when RecordCount is positive, so an empty result is never positioned.
    if (reader->RecordCount() > 0)
        reader->GotoIndex(1);
    long read = 0;
    std::size_t bytes = 0;
    const int columns = reader->ColumnCount();
    // read counts rows as Next advances, and bytes sums the lengths of every filtered value of
    // each row.
    for (; reader->HasNext(); reader->Next(), ++read)
        for (int i = 0; i < columns; ++i)
            bytes += reader->FilteredValue(i).size();
    reader->Close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("rows %ld (count %ld), columns %d, text bytes %zu\n", read, rows, columns, bytes);
    std::printf("%.2f s, %.0f rows/s\n", seconds, read / seconds);
    std::printf("peak RSS %ld KiB (before reading %ld KiB)\n", PeakRssKiB(), before);
    // Exit 0 only when every built row was read.
    return read == rows ? 0 : 1;
}
