#pragma once

#include <QWidget>

class QsciScintilla;
class TDBObjectFactory;

// A child window in which the user types SQL against one side's database.
class TSqlForm : public QWidget {
    Q_OBJECT
public:
    TSqlForm(TDBObjectFactory& factory, QWidget* parent = nullptr);

    void SetSqlText(const QString& sql);
    // Raises an error naming the file when it cannot be read.
    void LoadSqlFile(const QString& fileName);
    QString SqlText() const;
    // Typed text that was never saved or run.
    bool IsModified() const;

protected:
    // Text the user typed is not thrown away unasked.
    void closeEvent(QCloseEvent* event) override;

private:
    TDBObjectFactory& FFactory;
    QsciScintilla* edtSql;
};
