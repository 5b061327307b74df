#pragma once

#include "ui/sql/USqlMruList.h"

#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QsciScintilla;
class TDBObjectFactory;
class TPanDBGrid;
class TQuery;
class TScript;

// A child window in which the user types SQL against one side's database
// and sees the rows of a query in a grid, or what statements did. A run
// goes on a thread of its own, so that the window answers and Stop works;
// the connection belongs to that thread until the run ends.
class TSqlForm : public QWidget {
    Q_OBJECT
public:
    TSqlForm(TDBObjectFactory& factory, TSqlSide side, QWidget* parent = nullptr);
    ~TSqlForm() override;

    // SQL colouring in a fixed font, line numbers, UTF-8: every SQL editor
    // of the window looks the same.
    static void SetUpEditor(QsciScintilla& editor);

    void SetSqlText(const QString& sql);
    // Raises an error naming the file when it cannot be read.
    void LoadSqlFile(const QString& fileName);
    // Raises an error naming the file when it cannot be written.
    void SaveSqlFile(const QString& fileName);
    QString SqlText() const;
    // The text changed since it was set, opened or saved.
    bool IsModified() const;
    // Starts running the selection, or the whole text, after the DEFINE
    // values and macros are in: the rows of the last statement that returned
    // any go to the grid, read as the user scrolls; otherwise the pane shows
    // the affected rows. An error shows in red in the message pane. Nothing
    // while a run is under way; RunFinished tells the end.
    void Run();
    bool IsRunning() const { return FRunner != nullptr; }
    // Cancels the running statement on the server; the run ends after it.
    void Stop();

signals:
    // The progress text shown while a run goes on.
    void Progress(const QString& text);
    void RunFinished();

protected:
    // Not while a run uses the connection; unsaved text is not lost unasked.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* NewAction(const char* name, const QString& caption, std::function<void()> work);
    void EndRun();
    void SetRunning(bool running);
    void ShowProgress(std::int64_t total);
    void ShowStatus();
    void CloseQuery();
    void AddInfo(const QString& text, bool error);
    void OpenFile();
    // False when the user cancelled the file dialog (or the text is empty).
    bool Save();
    // Yes saves, No drops the changes; false for Cancel.
    bool AskSaveChanges();

    TDBObjectFactory& FFactory;
    TSqlSide FSide;
    TSqlMruList FMru;
    QString FFileName;
    std::unique_ptr<TScript> FScript;
    std::unique_ptr<TQuery> FQuery;
    std::unique_ptr<QThread> FRunner;
    // Written by the run's thread, read after it ended.
    std::string FRunError;
    std::int64_t FTotal = 0;
    std::chrono::steady_clock::time_point FStarted;
    QString FSeconds;

    QsciScintilla* edtSql;
    QStackedWidget* FResult;
    TPanDBGrid* SqlGrid;
    QPlainTextEdit* memInfo;
    QLabel* FStatus;
    QAction* actRunSql = nullptr;
    QAction* actPause = nullptr;
};
