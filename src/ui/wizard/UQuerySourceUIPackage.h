#pragma once

#include "ui/wizard/UUIPackage.h"

class QAbstractButton;
class QsciScintilla;

// A source query: its editor and the optional "Show Data" button (without
// it, the query is read when the page is left).
class TQuerySourceUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QsciScintilla* edtSql = nullptr;
    QAbstractButton* btnGetFields = nullptr;
};
