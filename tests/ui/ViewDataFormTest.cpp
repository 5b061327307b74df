// The data window reads a streaming query as its grid scrolls.
#include "db/UDBObjectFactory.h"
#include "support/DbConnect.h"
#include "support/UiTestApp.h"
#include "ui/browser/UViewDataForm.h"
#include "ui/common/UQueryTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The helpers find the grid and count label by object name. Cell reads display data through the
// grid's model, so it sees only rows already fetched.
QTableView* Grid(TViewDataForm& form)
{
    return form.findChild<QTableView*>("grdData");
}

std::string Count(TViewDataForm& form)
{
    return form.findChild<QLabel*>("txtCount")->text().toStdString();
}

std::string Cell(TViewDataForm& form, int row, int column)
{
    return Grid(form)->model()->index(row, column).data().toString().toStdString();
}

} // namespace

// Over a 5000-row table, opening fetches one block of 50 rows while the count label comes from a
// separate count. Scrolling to the bottom fetches exactly one more block, and CloseData empties
// the model.
TEST(ViewDataForm, ShowsTheCountAndTheFirstRowsOfALargeTableWithoutReadingItAll)
{
    UiTestApp();
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    auto factory = ConnectOracleStandinFactory(ora);
    TViewDataForm form;
    form.SetFactory(*factory);
    form.OpenData("select * from \"TR_SAMPLE\".\"EVENTS\" order by \"EVENT_ID\"");
    form.show();
    // Lets pending events run before checking, so the checks see the grid as the window shows it.
    QApplication::processEvents();

    QAbstractItemModel* model = Grid(form)->model();
    EXPECT_EQ(Count(form), "5000 Records");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "EVENT_ID");
    EXPECT_EQ(Cell(form, 0, 0), "1");
    EXPECT_EQ(Cell(form, 49, 0), "50");
    // One block of 50 fills the window; the rest waits in the query.
    EXPECT_EQ(model->rowCount(), 50);
    EXPECT_TRUE(model->canFetchMore(QModelIndex()));
    // No column, however wide its data, grows past MaxColumnWidth.
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_LE(Grid(form)->columnWidth(column), TQueryTableModel::MaxColumnWidth);

    // Scrolling to the end reads the next block only.
    Grid(form)->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 100);
    EXPECT_EQ(Cell(form, 99, 0), "100");

    form.CloseData();
    EXPECT_EQ(model->rowCount(), 0);
}

// The count wraps the query in a subquery, and a SHOW statement cannot go there. The count fails,
// the label stays empty, and the single row still shows.
TEST(ViewDataForm, AFailingCountLeavesTheCountEmptyAndShowsTheRows)
{
    UiTestApp();
    TABRELAY_REQUIRE_PG(pg);
    auto factory = ConnectPostgresFactory(pg);
    TViewDataForm form;
    form.SetFactory(*factory);
    // Counted as "select count(*) from (...)", which a SHOW cannot be.
    form.OpenData("show server_version");
    EXPECT_EQ(Count(form), "");
    EXPECT_EQ(Grid(form)->model()->rowCount(), 1);
    // The cell holds the bare version, while ServerVersion includes the "PostgreSQL " prefix.
    EXPECT_EQ("PostgreSQL " + Cell(form, 0, 0), factory->GetConnection().ServerVersion());
}
