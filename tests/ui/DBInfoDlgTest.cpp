/*
 * Checks that the database info dialog shows the type and server version of the source and target
 * connections, leaves out the source block once that connection is closed, and that its copy
 * button puts exactly the shown text on the clipboard.
 */
#include "dac/UConnection.h"
#include "db/UDBObjectFactory.h"
#include "support/DbConnect.h"
#include "support/UiTestApp.h"
#include "ui/main/UDBInfoDlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(DBInfoDlg, TellsTypeAndVersionOfEachConnectedDatabaseAndCopiesThem)
{
    UiTestApp();
    TABRELAY_REQUIRE_ORA_STANDIN(ora);
    TABRELAY_REQUIRE_PG(pg);
    auto source = ConnectOracleStandinFactory(ora);
    auto target = ConnectPostgresFactory(pg);
    // Each block is a bracketed heading, a type line and a version line, followed by one blank
    // line, so the dialog's text for two databases is the source block followed by the target
    // block.
    const std::string sourceLines =
        "[Source DB]\nDB Type: Oracle\nVersion: " + source->GetConnection().ServerVersion() + "\n\n";
    const std::string targetLines =
        "[Target DB]\nDB Type: Postgres\nVersion: " + target->GetConnection().ServerVersion() + "\n\n";

    const struct {
        bool sourceConnected;
        std::string text;
    } cases[] = {{true, sourceLines + targetLines}, {false, targetLines}};
    for (const auto& c : cases) {
        if (!c.sourceConnected)
            source->GetConnection().Disconnect();
        // A new dialog is built for each case, after any disconnect, so its text reflects the
        // current connection state.
        TDBInfoDlg dlg(*source, *target);
        dlg.show();
        EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("memInfo")->toPlainText().toStdString(), c.text);
        dlg.findChild<QPushButton*>("btnCopy")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.text);
    }
}
