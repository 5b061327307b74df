#pragma once

#include <QDialog>

class TFieldMapGrid;

// "Map Fields": the column map of one source table onto its existing
// destination table, accepted with "OK" or dropped with "Cancel".
class TMapFieldsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMapFieldsDlg(QWidget* parent = nullptr);

    // Shown modally; whether "OK" closed it.
    bool ShowModal();

    TFieldMapGrid* FieldMap;
};
