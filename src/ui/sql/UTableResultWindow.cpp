/*
 * Opens a Target-side SQL form as a top-level window owned by owner, fills it with the
 * dictionary's select-all SQL for the table and runs it at once. WA_DeleteOnClose deletes the form
 * when it is closed.
 */
#include "ui/sql/UTableResultWindow.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "ui/common/UQtText.h"
#include "ui/sql/USqlForm.h"

void ShowTableResult(TDBObjectFactory& targetFactory, const std::string& schema, const std::string& table,
                     QWidget& owner)
{
    auto* form = new TSqlForm(targetFactory, TSqlSide::Target, &owner);
    form->setWindowFlag(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetSqlText(ToQString(targetFactory.GetDictionary().GetSelectAllSql(schema, table)));
    form->resize(800, 500);
    form->show();
    form->Run();
}
