#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

// The destination page of a schema transfer: the target schema, the tables
// it holds, and how every table is written ("Import Type").
class TSelectDestDBSchemaDlg : public QWidget {
    Q_OBJECT
public:
    explicit TSelectDestDBSchemaDlg(QWidget* parent = nullptr);

    // The chosen import type's caption.
    QString ImportType() const;
    // Selects the item of that caption (letter case aside); false when none has it.
    bool SetImportType(const QString& caption);

    QLabel* lblDestSchema;
    QComboBox* cbbDestSchema;
    QListWidget* grdTableList;
    QGroupBox* rgConvertType;
    // The items "Replace", "Append" and "Struct Only", ids 0 to 2.
    QButtonGroup* ConvertTypes;
};
