#include "ui/UQuerySourceController.h"

#include "model/UQuerySourceOptions.h"
#include "ui/UOpenQueryDlg.h"
#include "ui/UQtText.h"
#include "ui/USlotGuard.h"
#include "util/UStrUtils.h"

#include <QPushButton>
#include <Qsci/qsciscintilla.h>

TQuerySourceController::TQuerySourceController(TQuerySourceOptions& source, TOpenQueryDlg& page)
    : TSourceController(source, page, *page.grdData), FQuery(source), FPage(page)
{
    QObject::connect(FPage.btnGetFields, &QPushButton::clicked, &Context(), Guarded([this] { SourceChanged(); }));
}

void TQuerySourceController::UpdateModel()
{
    FQuery.SetSql(ToStdString(FPage.edtSql->text()));
}

void TQuerySourceController::UpdateView()
{
    FPage.edtSql->setText(ToDisplayText(FQuery.Sql()));
    ShowSample();
}

bool TQuerySourceController::ValidateView()
{
    if (Trim(ToStdString(FPage.edtSql->text())).empty())
        return Refuse(FPage.edtSql, "Please input query.");
    return true;
}

bool TQuerySourceController::ApplyPending()
{
    if (ToStdString(FPage.edtSql->text()) == FQuery.Sql() && FQuery.OriginColumnCount() > 0)
        return true;
    return SourceChanged();
}
