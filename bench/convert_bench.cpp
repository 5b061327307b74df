// Rows per second and peak memory of the row converter moving the stand-in's
// "TR_BENCH"."BENCH_ROWS" into a fresh PostgreSQL table in-process, with a
// write method: the transfer without the session around it.
//   tabrelay_convert_bench <rows> <one_by_one|batch>
#include "BenchRows.h"
#include "BenchServers.h"
#include "dac/UConnection.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "engine/UConvertItem.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBTableStruct.h"
#include "engine/UGridDataConverter.h"
#include "engine/UUniDBReader.h"
#include "engine/UUniDBWriter.h"
#include "settings/URunSettings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

// A convert item with a fixed reader and writer. Prepare does nothing because both are set up in
// main, and it reports a maximum error count of 0.
class TBenchItem : public TConvertItem {
public:
    TBenchItem(TDataReader& reader, TDataWriter& writer)
    {
        FDataReader = &reader;
        FDataWriter = &writer;
    }
    void Prepare() override {}
    std::int32_t GetMaxErrorCount() const override { return 0; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: tabrelay_convert_bench <rows> <one_by_one|batch>\n";
        return 2;
    }
    // atol gives 0 for a non-numeric count, which then becomes both the table size and the
    // expected number of converted rows.
    const long rows = std::atol(argv[1]);
    const std::string method = argv[2];
    if (method != "batch" && method != "one_by_one") {
        std::cerr << "tabrelay_convert_bench: the method is one_by_one or batch, not " << method << "\n";
        return 2;
    }

    // The unique_ptr owns the standin connection. sourceRows is declared after it and destroyed
    // first, so the schema is dropped while the connection still exists.
    const auto standin = NewStandinConnection();
    TConnection& source = *standin;
    source.Connect();
    const TBenchRows sourceRows(source, rows);
    TDBConvertObjectFactory sourceObjects;
    sourceObjects.SetConnection(&source);
    auto reader = sourceObjects.NewReader();
    reader->SourceKind = "Table";
    reader->SchemaName = TBenchRows::Schema;
    reader->TableName = TBenchRows::Table;
    reader->Statement = "select * from " + TBenchRows::Qualified();

    RegisterUniProviders();
    TDBObjectFactory target("Postgres");
    LogOnTarget(target);
    TConnection& c = target.GetConnection();
    // The target table is recreated on each run, so Append starts from no rows and the counts stay
    // comparable.
    c.ExecSQL("drop table if exists public.tr_convert_bench; create table public.tr_convert_bench (\"ID\" integer, "
              "\"AMOUNT\" numeric(12,2), \"NAME\" varchar(100), \"DAY\" timestamp, \"STAMP\" timestamp(6), "
              "\"NOTE\" varchar(200))");
    TDBTableStruct s;
    s.SetFactory(&target);
    s.SchemaName = "public";
    s.TableName = "tr_convert_bench";
    // Called after the schema and table names are set and after the table has been created.
    s.FillStruct();
    s.ImportMode = "Append";
    TDBConvertObjectFactory targetObjects;
    targetObjects.SetConnection(&c);
    auto writer = targetObjects.NewWriter();
    writer->SetTableStruct(&s);

    // item only holds pointers to reader and writer, which must outlive converter.Execute.
    TBenchItem item(*reader, *writer);
    TGridDataConverter converter;
    converter.Settings.WriteMethod =
        method == "batch" ? TRunSettings::TWriteMethod::Batch : TRunSettings::TWriteMethod::OneByOne;
    converter.ConvertItem = &item;
    // Peak RSS only grows, so the gap between before and the value printed afterwards bounds what
    // the transfer added.
    const long before = PeakRssKiB();
    const auto start = std::chrono::steady_clock::now();
    converter.Execute();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TConvertStatus& st = converter.Status();
    std::printf("convert %s: rows %d (errors %d), %.2f s, %.0f rows/s, peak RSS %.1f MB (before %.1f MB)\n",
                TRunSettings::NameOf(writer->WriteMethod()), st.ConvertedRows, st.ErrorCount, seconds,
                st.ConvertedRows / seconds, PeakRssKiB() / 1024.0, before / 1024.0);
    c.ExecSQL("drop table public.tr_convert_bench");
    // Success needs every requested row converted with no error. For example, rows 1000 with 1000
    // converted and 0 errors returns 0.
    return st.ConvertedRows == rows && st.ErrorCount == 0 ? 0 : 1;
}
