// Peak memory of the SQL window opening a million-row query: the grid reads
// the first blocks only, so memory stays flat whatever the size of the
// result. Then the peak after scrolling through `scrolled` rows, for scale.
//
//   tabrelay_sql_window_bench [rows] [scrolled]   (TABRELAY_TEST_PG_* from testing/servers env)

#include "BenchServers.h"
#include "dac/UUniProviders.h"
#include "db/UDBObjectFactory.h"
#include "ui/common/UQueryTableModel.h"
#include "ui/sql/UPanDBGrid.h"
#include "ui/sql/USqlForm.h"

#include <QApplication>
#include <QSignalSpy>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int scrolled = argc > 2 ? std::atoi(argv[2]) : 10000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterUniProviders();
    TDBObjectFactory factory("Postgres");
    LogOnTarget(factory);

    TSqlForm form(factory, TSqlSide::Target);
    form.show();
    form.SetSqlText(
        QString("select g as n, md5(g::text) as h, repeat('x', 100) as pad from generate_series(1, %1) g").arg(rows));
    const long before = PeakRssKiB();
    QSignalSpy finished(&form, &TSqlForm::RunFinished);
    const auto start = std::chrono::steady_clock::now();
    form.Run();
    if (!finished.wait(600000))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    TQueryTableModel& model = form.findChild<TPanDBGrid*>("SqlGrid")->Model();
    std::printf("%ld rows: first %d rows shown after %.2f s\n", rows, model.rowCount(), seconds);
    std::printf("peak RSS %ld KiB (before running %ld KiB)\n", PeakRssKiB(), before);
    while (model.rowCount() < scrolled && model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    std::printf("after %d rows read: peak RSS %ld KiB\n", model.rowCount(), PeakRssKiB());
    form.SetSqlText("");
    return 0;
}
