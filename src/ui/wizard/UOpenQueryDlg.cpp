/*
 * Builds the source page of a query transfer: an SQL editor with the SQL form's shared setup, a
 * word-wrap toggle, a "Show Data" button and a sample grid. The object names let packages find the
 * widgets by name. Everything sits on a three-column grid in which the editor and the sample grid
 * share the spare height.
 */
#include "ui/wizard/UOpenQueryDlg.h"

#include "ui/sql/USqlForm.h"
#include "ui/wizard/USampleGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <Qsci/qsciscintilla.h>

TOpenQueryDlg::TOpenQueryDlg(QWidget* parent)
    : QWidget(parent), edtSql(new QsciScintilla(this)), btnWordWrap(new QPushButton("Word Wrap", this)),
      btnGetFields(new QPushButton("Show Data", this)), grdData(new TSampleGrid(this))
{
    setObjectName("TOpenQueryDlg");
    edtSql->setObjectName("edtSql");
    edtSql->setAccessibleName("Query");
    TSqlForm::SetUpEditor(*edtSql);
    btnWordWrap->setObjectName("btnWordWrap");
    // Checkable, so the button keeps an on or off state that toggled reports to the lambda below.
    btnWordWrap->setCheckable(true);
    // A toggle that does nothing would only puzzle: it wraps the editor's lines.
    connect(btnWordWrap, &QPushButton::toggled, this,
            [this](bool on) { edtSql->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone); });
    btnGetFields->setObjectName("btnGetFields");
    grdData->setObjectName("grdData");
    grdData->setAccessibleName("Query sample rows");

    auto* caption = new QLabel("Query", this);
    caption->setBuddy(edtSql);
    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(btnWordWrap, 0, 2);
    // The editor spans all three columns below the caption and the wrap button.
    layout->addWidget(edtSql, 1, 0, 1, 3);
    layout->addWidget(new QLabel("Max show 10 records in this grid", this), 2, 0, 1, 2);
    layout->addWidget(btnGetFields, 2, 2);
    layout->addWidget(grdData, 3, 0, 1, 3);
    // Column 1 holds no widget of its own, so its stretch pushes the wrap and Show Data buttons to
    // the right edge. Rows 1 and 3 split the spare height between editor and grid.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(3, 1);
    // Tab order runs wrap button, editor, Show Data, grid; the caption label takes no focus.
    setTabOrder(btnWordWrap, edtSql);
    setTabOrder(edtSql, btnGetFields);
    setTabOrder(btnGetFields, grdData);
}
