// The wizards of many tables: the source set, the destination set, the
// item map with "Map Fields" open, and the convert page after a schema run.
#include "Shots.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/USessionManager.h"
#include "ui/wizard/UFieldsMapper.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGridModel.h"
#include "ui/wizard/UMapFieldsDlg.h"
#include "ui/wizard/UNToNItemMapController.h"
#include "ui/wizard/UNToNWizard.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USelectDestDBSchemaDlg.h"
#include "ui/wizard/USelectSourceDBSchemaDlg.h"
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// A schema on the target that is dropped and recreated on each run, so the destination set holds
// only the orders table.
constexpr const char* Schema = "tr_many_shots";

} // namespace

void ManyTablesShots(const TShotContext& c)
{
    TUniSqlExecutor& target = c.Target.GetSqlExecutor();
    // cascade also removes tables left by an earlier run.
    target.ExecuteStatement(std::string("drop schema if exists ") + Schema + " cascade");
    target.ExecuteStatement(std::string("create schema ") + Schema);
    target.ExecuteStatement(std::string("create table ") + Schema +
                            ".orders (order_id numeric(12) primary key, customer_id numeric(10),"
                            " order_date timestamp, amount numeric(12,2), status varchar(10))");
    TDBToDBSessionObjectFactory sessions(c.Source, c.Target);
    TSessionManager manager;
    {
        // Scoped so the wizard is destroyed before the schema is dropped below.
        TNToNWizard wizard(sessions, manager);
        wizard.SourceSetPage().cbbSourceSchema->setCurrentText("TR_SAMPLE");
        Shoot(wizard, "many-source-set");
        wizard.Next();
        wizard.DestSetPage().cbbDestSchema->setCurrentText(Schema);
        Shoot(wizard, "many-target-set");
        wizard.Next();
        Shoot(wizard, "many-item-map");
        // EditFields opens TMapFieldsDlg modally and blocks. This zero-delay timer fires inside
        // that modal loop, captures the active modal dialog and rejects it so EditFields returns.
        // It must be queued before EditFields is called.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<TMapFieldsDlg*>(QApplication::activeModalWidget())) {
                Shoot(*dialog, "many-map-fields");
                dialog->reject();
            }
        });
        TItemMapDlg& map = wizard.MapPage();
        // Finds the ORDERS row by its source text, not by a fixed row number.
        for (int row = 0; row < map.Items->rowCount(); ++row)
            if (map.Items->Text(row, TItemMapGridModel::colSource) == "ORDERS")
                wizard.ItemMap().FieldsColumn().EditFields(row);
        wizard.Next();
        // A fixed log path keeps the summary capture the same on every run.
        wizard.SummaryPage().edtLogFile->setText("/tmp/many-tables.log");
        Shoot(wizard, "many-summary");
        // Next from the summary goes to the convert page. The two Backs then return to the item
        // map to capture it as it stands after the run.
        wizard.Next();
        Shoot(wizard, "many-convert");
        wizard.Back();
        wizard.Back();
        Shoot(wizard, "many-item-map-after-run");
    }
    target.ExecuteStatement(std::string("drop schema ") + Schema + " cascade");
}
