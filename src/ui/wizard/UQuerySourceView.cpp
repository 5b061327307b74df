/*
 * Wraps the query editor: reads and writes its text as std::string, refuses a blank query, and
 * passes a "Show Data" click on as a change from that button.
 */
#include "ui/wizard/UQuerySourceView.h"

#include "ui/common/UQtText.h"
#include "ui/wizard/UQuerySourceUIPackage.h"
#include "util/UStrUtils.h"

#include <QAbstractButton>
#include <Qsci/qsciscintilla.h>

TQuerySourceView::TQuerySourceView(TQuerySourceUIPackage& package) : FPackage(package)
{
    RegisterEvent(FPackage.btnGetFields, &QAbstractButton::clicked, "OnClick",
                  [this] { NotifyChanged(FPackage.btnGetFields); });
}

std::string TQuerySourceView::Sql() const
{
    return ToStdString(FPackage.edtSql->text());
}

void TQuerySourceView::SetSql(const std::string& sql)
{
    FPackage.edtSql->setText(ToDisplayText(sql));
}

bool TQuerySourceView::Validate()
{
    // Text of only whitespace counts as no query.
    if (Trim(Sql()).empty())
        return Refuse(FPackage.edtSql, "Please input query.");
    return true;
}
