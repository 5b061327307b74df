/*
 * Moves the query text between the source options and the query view.
 */
#include "ui/UQuerySourceController.h"

#include "model/UQuerySourceOptions.h"
#include "ui/UQuerySourceUIPackage.h"
#include "ui/UQuerySourceView.h"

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
    // Pending when the view's text differs from the stored SQL, or when no columns have been read
    // yet. For example, an unchanged query that was never shown still counts as pending.
    return ViewAs<TQuerySourceView>().Sql() != FQuery.Sql() || FQuery.OriginColumnCount() == 0;
}
