#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QsciScintilla;
class TDBObjectFactory;
class TQuery;
class TQueryTableModel;

// A child window in which the user types SQL against one side's database
// and sees the rows of a query in a grid, or what a statement did.
class TSqlForm : public QWidget {
    Q_OBJECT
public:
    TSqlForm(TDBObjectFactory& factory, QWidget* parent = nullptr);
    ~TSqlForm() override;

    // SQL colouring in a fixed font, line numbers, UTF-8: every SQL editor
    // of the window looks the same.
    static void SetUpEditor(QsciScintilla& editor);

    void SetSqlText(const QString& sql);
    // Raises an error naming the file when it cannot be read.
    void LoadSqlFile(const QString& fileName);
    QString SqlText() const;
    // Typed text that was never saved.
    bool IsModified() const;
    // Runs the selection, or the whole text: rows go to the grid, read as
    // the user scrolls; anything else reports its affected rows. An error
    // shows in red in the message pane.
    void Run();

protected:
    // Text the user typed is not thrown away unasked.
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseQuery();
    void ShowMessage(const QString& text, bool error);

    TDBObjectFactory& FFactory;
    std::unique_ptr<TQuery> FQuery;
    QsciScintilla* edtSql;
    QStackedWidget* FResult;
    QTableView* SqlGrid;
    TQueryTableModel* FModel;
    QPlainTextEdit* memInfo;
    QLabel* FStatus;
};
