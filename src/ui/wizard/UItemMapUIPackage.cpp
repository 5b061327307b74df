/*
 * Binds the item map page, its table grid and its two selection buttons by object name, for the
 * item map controllers.
 */
#include "ui/wizard/UItemMapUIPackage.h"

#include "ui/wizard/UItemMapDlg.h"

#include <QAbstractButton>
#include <QTableView>

void TItemMapUIPackage::Bind(QWidget& form)
{
    // qobject_cast gives null when the form is not a TItemMapDlg;
    // TNToNItemMapController::CreateView throws on that null Page.
    Page = qobject_cast<TItemMapDlg*>(&form);
    grdTables = Find<QTableView>(form, "grdTables");
    btnSelectAll = Find<QAbstractButton>(form, "btnSelectAll");
    btnSelectNone = Find<QAbstractButton>(form, "btnSelectNone");
}
