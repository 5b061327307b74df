/*
 * Runs SQL in two target-side SQL forms and shoots them: a 40-row query with long text bodies,
 * then the large-text viewer opened on one of its cells, then a script that stops on a bad insert.
 * RunAndWait sets the text, starts the run and waits for RunFinished before each shot.
 */
#include "Shots.h"

#include "ui/common/UTextViewDlg.h"
#include "ui/sql/UPanDBGrid.h"
#include "ui/sql/USqlForm.h"

#include <QSignalSpy>

namespace {

// The spy is made before Run, so a RunFinished emitted during Run is still caught. wait gives up
// after 30 s, and the caller shoots whatever the form shows then.
void RunAndWait(TSqlForm& form, const QString& sql)
{
    form.SetSqlText(sql);
    QSignalSpy finished(&form, &TSqlForm::RunFinished);
    form.Run();
    finished.wait(30000);
}

} // namespace

void SqlFormShots(const TShotContext& context)
{
    TSqlForm query(context.Target, TSqlSide::Target);
    query.resize(900, 560);
    RunAndWait(query, "select g as note_id, 'Note ' || g as title,\n"
                      "       repeat('A line of note ' || g || ', long enough to need the viewer. ', 120) as body\n"
                      "from generate_series(1, 40) g");
    Shoot(query, "sql-query-result");
    auto& grid = *query.findChild<TPanDBGrid*>("SqlGrid");
    // Index (2, 2) is the third row's body column, about 3,000 characters long. ShootScreen is
    // used because the viewer opens on top of the form, and grab() would leave it out.
    grid.ShowCellValue(grid.model()->index(2, 2));
    if (auto* viewer = grid.findChild<TTextViewDlg*>("TTextViewerForm")) {
        ShootScreen(query, "sql-large-text-open");
        viewer->close();
    }
    query.SetSqlText("");
    query.hide();

    TSqlForm script(context.Target, TSqlSide::Target);
    script.resize(900, 560);
    // The fourth insert puts 'three' into an int column, so the script fails part way through.
    RunAndWait(script, "create temporary table shot_steps (n int);\n"
                       "insert into shot_steps values (1);\n"
                       "insert into shot_steps values (2);\n"
                       "insert into shot_steps values ('three');\n"
                       "insert into shot_steps values (4);");
    Shoot(script, "sql-script-error");
    script.SetSqlText("");
    script.hide();
}
