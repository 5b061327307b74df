// Writes PNG files of the real windows, logged on to the test servers, into
// the folder given: scripts/screenshots runs it under Xvfb.
#include "Shots.h"
#include "dac/UUniProviders.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableCreator.h"
#include "db/UTableInfo.h"
#include "support/DbConnect.h"
#include "support/TestEnv.h"
#include "support/UiTestApp.h"
#include "ui/browser/UCreateTableDlg.h"
#include "ui/browser/UViewDataForm.h"
#include "ui/logon/UDBLogonForm.h"
#include "ui/logon/UDBToDBLogonForm.h"
#include "ui/logon/ULogonFormFactory.h"
#include "ui/main/UDBInfoDlg.h"
#include "ui/main/UMainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <iostream>

namespace {
// Set once by main before Run; Save builds every output path from it.
QString Folder;
}

namespace {

void Save(const QString& name, const std::function<QPixmap()>& grab)
{
    // qWait runs the event loop, so pending layout and paint events land before the grab. The path
    // is Folder + "/" + name + ".png", e.g. "out/view-data.png". A failed save throws, which main
    // reports with exit status 1. Each written path goes to stdout.
    QTest::qWait(300);
    const QString path = Folder + "/" + name + ".png";
    if (!grab().save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::cout << path.toStdString() << std::endl;
}

} // namespace

// grab() renders only the widget itself, so windows above it never appear in the picture.
void Shoot(QWidget& window, const QString& name)
{
    window.show();
    window.raise();
    Save(name, [&] { return window.grab(); });
}

// Neither shows nor raises the window. It copies the screen over the window's frame geometry, so
// the frame and anything on top of it are included.
void ShootScreen(QWidget& window, const QString& name)
{
    Save(name, [&] {
        const QRect area = window.frameGeometry();
        return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    });
}

namespace {

// side picks the widgets by object name: "Source" gives cbbSourceSchema and tvSourceDB. An empty
// schema leaves the combo's current choice.
void OpenTree(QWidget& form, const char* side, const QString& schema)
{
    auto* box = form.findChild<QComboBox*>(QString("cbb%1Schema").arg(side));
    if (!schema.isEmpty())
        box->setCurrentText(schema);
    form.findChild<QTreeWidget*>(QString("tv%1DB").arg(side))->expandAll();
}

void Run()
{
    const auto ora = testenv::OraStandinFromEnv();
    const auto pg = testenv::PgServerFromEnv();
    // Both servers must come from the environment, or nothing is shot.
    if (!ora || !pg)
        throw std::runtime_error(testenv::MissingPgMessage());
    RegisterUniProviders();
    TDBObjectFactory source("Oracle");
    TDBObjectFactory target("Postgres");
    ConnectTo(source.GetConnection(), *ora);
    ConnectTo(target.GetConnection(), *pg);

    for (TDBObjectFactory* factory : {&source, &target}) {
        // The Oracle side opens its logon form as "Source", the Postgres side as "Dest".
        auto logon = GetLogonForm(*factory, factory == &source ? "Source" : "Dest");
        Shoot(*logon, factory == &source ? "logon-oracle" : "logon-postgresql");
    }

    TMainForm form(source, target);
    form.resize(1200, 780);
    // The logon dialog shows even when both sides are connected: press its OK.
    QTimer::singleShot(200, [] {
        if (auto* dialog = qobject_cast<TDBToDBLogonForm*>(QApplication::activeModalWidget()))
            dialog->AcceptWhenConnected();
    });
    form.actLogonExecute();
    OpenTree(form, "Source", "TR_SAMPLE");
    auto* tree = form.findChild<QTreeWidget*>("tvSourceDB");
    const auto events = tree->findItems("EVENTS", Qt::MatchExactly | Qt::MatchRecursive);
    // Without an EVENTS item the data view is skipped, but the shot is still taken.
    if (!events.isEmpty()) {
        tree->setCurrentItem(events[0]);
        form.ViewTableData(true);
    }
    Shoot(form, "main-window-source");
    form.findChild<QTabWidget*>("pgDBs")->setCurrentIndex(1);
    OpenTree(form, "Target", "");
    Shoot(form, "main-window-target");

    // The create dialog shows the source's ORDERS layout through a creator for the target's
    // database kind.
    const auto info = source.GetDictionary().GetTableInfo("TR_SAMPLE", "ORDERS");
    const auto creator = TDBObjectFactory::NewTableCreator(target.GetDBKind());
    TCreateTableDlg create(&form);
    create.SetCreator(*creator);
    create.SetDictionary(target.GetDictionary());
    create.ShowTableInfo(*info);
    Shoot(create, "create-table");
    create.hide();

    TViewDataForm data(&form);
    data.SetFactory(source);
    data.OpenData(source.GetDictionary().GetSelectAllSql("TR_SAMPLE", "EVENTS"));
    Shoot(data, "view-data");
    data.CloseData();
    data.hide();

    TDBInfoDlg dbInfo(source, target, &form);
    Shoot(dbInfo, "database-information");
    dbInfo.hide();

    const TShotContext context{form, source, target};
    // Each area function gets the same context, in the order ShotsOfAreas lists them.
    for (const auto& shots : ShotsOfAreas())
        shots(context);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status is 2 for wrong usage, 1 when Run throws and 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: ui_screenshots DIR" << std::endl;
        return 2;
    }
    Folder = argv[1];
    // The application object must exist before any widget is built in Run.
    UiTestApp();
    try {
        Run();
    } catch (const std::exception& e) {
        std::cerr << "ui_screenshots: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
