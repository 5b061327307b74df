// The one-to-one transfer wizards, each page filled from the sample schema,
// and their convert pages after a run.
#include "Shots.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/USessionManager.h"
#include "ui/wizard/U1To1Wizard.h"
#include "ui/wizard/UOpenQueryDlg.h"
#include "ui/wizard/UOpenTableDlg.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/USetTableDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <Qsci/qsciscintilla.h>

namespace {

// A target-side schema that is created fresh at the start and dropped at the end.
constexpr const char* Schema = "tr_shots";

// Takes four shots per wizard, with the suffixes -source, -target, -summary and -convert. Before
// the target shot, Schema is chosen. Before the summary shot, the log file becomes
// /tmp/<name>.log, e.g. /tmp/wizard-table.log. The convert shot follows the third Next.
void ShootPages(T1To1Wizard& wizard, const QString& name)
{
    Shoot(wizard, name + "-source");
    wizard.Next();
    wizard.DestPage().cbbDestSchema->setCurrentText(Schema);
    Shoot(wizard, name + "-target");
    wizard.Next();
    wizard.SummaryPage().edtLogFile->setText(QString("/tmp/") + name + ".log");
    Shoot(wizard, name + "-summary");
    wizard.Next();
    Shoot(wizard, name + "-convert");
}

} // namespace

void WizardShots(const TShotContext& c)
{
    TUniSqlExecutor& target = c.Target.GetSqlExecutor();
    // "if exists" lets a schema left over from an earlier run be cleared without failing.
    target.ExecuteStatement(std::string("drop schema if exists ") + Schema + " cascade");
    target.ExecuteStatement(std::string("create schema ") + Schema);
    // These two tables exist in the destination schema before either wizard reaches its target
    // page.
    target.ExecuteStatement(std::string("create table ") + Schema +
                            ".orders (order_id numeric(12) primary key, customer_id numeric(10),"
                            " order_date timestamp, amount numeric(12,2), status varchar(10))");
    target.ExecuteStatement(std::string("create table ") + Schema +
                            ".data (order_id numeric(12), name varchar(100), amount numeric(12,2))");
    // Both wizards share this session factory and manager.
    TDBToDBSessionObjectFactory sessions(c.Source, c.Target);
    TSessionManager manager;
    {
        // Each wizard lives in its own block, so it is destroyed before the next one is built.
        T1To1Wizard wizard(sessions, manager, "TableToTable");
        // A reference dynamic_cast throws std::bad_cast if the source page is of another type, and
        // main reports the exception.
        auto& page = dynamic_cast<TOpenTableDlg&>(wizard.SourcePage());
        page.cbbSourceSchema->setCurrentText("TR_SAMPLE");
        page.cbbSourceTable->setCurrentText("ORDERS");
        ShootPages(wizard, "wizard-table");
    }
    {
        T1To1Wizard wizard(sessions, manager, "QueryToTable");
        auto& page = dynamic_cast<TOpenQueryDlg&>(wizard.SourcePage());
        page.edtSql->setText("select o.\"ORDER_ID\", c.\"NAME\", o.\"AMOUNT\"\nfrom \"TR_SAMPLE\".\"ORDERS\" o\n"
                             "join \"TR_SAMPLE\".\"CUSTOMERS\" c on c.\"CUSTOMER_ID\" = o.\"CUSTOMER_ID\"");
        // The fields are fetched from the query before the pages are shot.
        page.btnGetFields->click();
        ShootPages(wizard, "wizard-query");
    }
    target.ExecuteStatement(std::string("drop schema ") + Schema + " cascade");
}
