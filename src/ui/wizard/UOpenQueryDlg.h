#pragma once

#include <QWidget>

class QPushButton;
class QsciScintilla;
class TSampleGrid;

// The source page of a query transfer: the query and, after "Show Data",
// its first ten rows.
class TOpenQueryDlg : public QWidget {
    Q_OBJECT
public:
    explicit TOpenQueryDlg(QWidget* parent = nullptr);

    QsciScintilla* edtSql;
    QPushButton* btnWordWrap;
    QPushButton* btnGetFields;
    TSampleGrid* grdData;
};
