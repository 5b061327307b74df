/*
 * Moves the SQL text between the query source options and a TQuerySourceView built on the query
 * package, and counts a read as pending when the shown text differs or no columns are known yet.
 */
#include "ui/wizard/UQuerySourceController.h"

#include "model/UQuerySourceOptions.h"
#include "ui/wizard/UQuerySourceUIPackage.h"
#include "ui/wizard/UQuerySourceView.h"

void TQuerySourceController::CreateView()
{
    SetView(std::make_unique<TQuerySourceView>(PackageAs<TQuerySourceUIPackage>()));
}

void TQuerySourceController::UpdateModel()
{
    FQuery.SetSql(ViewAs<TQuerySourceView>().Sql());
}

void TQuerySourceController::UpdateView()
{
    ViewAs<TQuerySourceView>().SetSql(FQuery.Sql());
}

bool TQuerySourceController::Pending() const
{
    return ViewAs<TQuerySourceView>().Sql() != FQuery.Sql() || FQuery.OriginColumnCount() == 0;
}
