/*
 * Binds the query editor and the "Show Data" button by their object names on the form.
 */
#include "ui/wizard/UQuerySourceUIPackage.h"

#include <QAbstractButton>
#include <Qsci/qsciscintilla.h>

void TQuerySourceUIPackage::Bind(QWidget& form)
{
    edtSql = Find<QsciScintilla>(form, "edtSql");
    btnGetFields = Find<QAbstractButton>(form, "btnGetFields");
}
