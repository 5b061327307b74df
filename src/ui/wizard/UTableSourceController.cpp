#include "ui/wizard/UTableSourceController.h"

#include "log/UMessageBox.h"
#include "model/UTableSourceOptions.h"
#include "ui/wizard/UTableSourceUIPackage.h"
#include "ui/wizard/UTableSourceView.h"

// Links the table source options to their view, which lists schemas and tables from the source
// dictionary. UpdateView reports a schema or table that is no longer listed, and UpdateModel
// copies the view's choices back.
void TTableSourceController::CreateView()
{
    SetView(std::make_unique<TTableSourceView>(PackageAs<TTableSourceUIPackage>(), FDictionary));
}

void TTableSourceController::UpdateModel()
{
    TTableSourceView& view = ViewAs<TTableSourceView>();
    FTableSource.SetSchemaName(view.Schema());
    FTableSource.SetShowViews(view.ShowViews());
    FTableSource.SetTableName(view.Table());
}

void TTableSourceController::UpdateView()
{
    TTableSourceView& view = ViewAs<TTableSourceView>();
    // When the schema is not found, the list is left with no selection.
    if (!view.SelectSchema(FTableSource.SchemaName()))
        ShowMessageBox("Source DB Schema: \"" + FTableSource.SchemaName() + "\" not exists.");
    view.SetShowViews(FTableSource.ShowViews());
    // The table list is reloaded after the schema and "Show Views" are set, so it holds that
    // schema's tables and, when chosen, its views.
    view.LoadTables();
    // An empty table name is not reported, because nothing was chosen yet.
    if (!view.SelectTable(FTableSource.TableName()) && !FTableSource.TableName().empty())
        ShowMessageBox("Source DB Table: \"" + FTableSource.TableName() + "\" not exists.");
}
