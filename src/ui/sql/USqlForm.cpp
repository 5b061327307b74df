/*
 * A SQL editor window that runs its text on a worker thread and shows either the rows of a query
 * or what the statements did. Run applies the DEFINE values, asks for each macro and builds a
 * TScript whose data set is a streaming query. It then starts a QThread that owns the connection
 * while the script executes. On the worker, AfterStatement adds up affected rows and queues
 * progress to the GUI thread. The thread's finished signal brings EndRun back on the GUI thread,
 * which joins the thread and fills the grid or the message pane. FRunError and FTotal are written
 * by the worker and read only after it has finished.
 */
#include "ui/sql/USqlForm.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/UScript.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "ui/common/UQueryTableModel.h"
#include "ui/common/USlotGuard.h"
#include "ui/sql/UDefinedValuesParser.h"
#include "ui/sql/UPanDBGrid.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <thread>

namespace {

const char* const SqlFileFilter = "Sql file (*.sql)";

// Formats elapsed wall time with two decimals: a run of 1.234 s gives "1.23".
QString SecondsSince(std::chrono::steady_clock::time_point started)
{
    // duration<double> keeps fractions of a second instead of truncating to whole seconds.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return QString::number(seconds, 'f', 2);
}

} // namespace

void TSqlForm::SetUpEditor(QsciScintilla& editor)
{
    // The lexer is parented to the editor, so it is deleted together with it.
    auto* lexer = new QsciLexerSQL(&editor);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor.setLexer(lexer);
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    // The margin is sized to the width of the text "00000", room for five-digit line numbers.
    editor.setMarginWidth(0, "00000");
    editor.setUtf8(true);
}

// Widgets made here without a parent are reparented to this form when they are added to the stack,
// status bar, splitter and layouts.
TSqlForm::TSqlForm(TDBObjectFactory& factory, TSqlSide side, QWidget* parent)
    : QWidget(parent), FFactory(factory), FSide(side), edtSql(new QsciScintilla), FResult(new QStackedWidget),
      SqlGrid(new TPanDBGrid), memInfo(new QPlainTextEdit), FStatus(new QLabel)
{
    setObjectName("TSqlForm");
    setWindowTitle("Query");
    edtSql->setObjectName("edtSql");
    edtSql->setAccessibleName("SQL editor");
    SetUpEditor(*edtSql);

    memInfo->setObjectName("memInfo");
    memInfo->setAccessibleName("Messages");
    memInfo->setReadOnly(true);
    // memInfo is the message pane and SqlGrid the rows pane; Run switches to memInfo, and EndRun
    // switches to the grid only when there are rows.
    FResult->addWidget(memInfo);
    FResult->addWidget(SqlGrid);
    FStatus->setObjectName("stbStatus");
    auto* statusBar = new QStatusBar;
    statusBar->setSizeGripEnabled(false);
    statusBar->addWidget(FStatus, 1);

    auto* toolBar = new QToolBar;
    toolBar->setObjectName("tbSql");
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(NewAction("tbLoad", "Open Sql File", [this] { OpenFile(); }));
    toolBar->addAction(NewAction("tbSave", "Save Sql", [this] { Save(); }));
    toolBar->addAction(NewAction("actClear", "Clear Text", [this] { edtSql->clear(); }));
    toolBar->addSeparator();
    actRunSql = NewAction("actRunSql", "Run", [this] { Run(); });
    actRunSql->setToolTip("Execute");
    // Both F8 and F5 run the SQL.
    actRunSql->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    toolBar->addAction(actRunSql);
    actPause = NewAction("actPause", "Stop", [this] { Stop(); });
    // Stop starts disabled; SetRunning enables it only while a run is under way.
    actPause->setEnabled(false);
    toolBar->addAction(actPause);
    toolBar->addSeparator();
    auto* wrap = new QAction("Word Wrap", this);
    wrap->setObjectName("btnWrap");
    wrap->setCheckable(true);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        GuardedCall([&] { edtSql->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone); });
    });
    toolBar->addAction(wrap);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(edtSql);
    splitter->addWidget(FResult);
    // Initial split: 200 pixels for the editor and 300 for the result.
    splitter->setSizes({200, 300});
    auto* right = new QVBoxLayout;
    right->addWidget(splitter, 1);
    right->addWidget(statusBar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addLayout(right, 1);

    // The streaming grid adds rows as the user scrolls, so the status is refreshed on each
    // insertion; once the query reaches its end, the record count appears.
    connect(&SqlGrid->Model(), &QAbstractItemModel::rowsInserted, this, Guarded([this] { ShowStatus(); }));
}

TSqlForm::~TSqlForm()
{
    // The window goes with the program: the run must not outlive it.
    if (FRunner) {
        // Cancels the statement and waits, so the thread never touches FScript or the connection
        // after the form is gone.
        FScript->Stop();
        FRunner->wait();
    }
    // Runs after the wait, so the query is closed only once the worker is done with it.
    CloseQuery();
}

QAction* TSqlForm::NewAction(const char* name, const QString& caption, std::function<void()> work)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    // The shortcut fires only while focus is inside this form, so several SQL forms in one window
    // can share the same keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, Guarded(std::move(work)));
    // Adding the action to the form itself keeps its shortcut live.
    addAction(action);
    return action;
}

void TSqlForm::SetSqlText(const QString& sql)
{
    edtSql->setText(sql);
    // Text set from code counts as unchanged, so AskSaveChanges does not prompt for it.
    edtSql->setModified(false);
}

void TSqlForm::LoadSqlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ETabrelayError("Cannot read the SQL file \"" + fileName.toStdString() +
                             "\": " + file.errorString().toStdString());
    // The whole file is read as UTF-8. The name is remembered so that Save writes back to it
    // without a dialog.
    SetSqlText(QString::fromUtf8(file.readAll()));
    FFileName = fileName;
    FMru.AddFile(fileName, FSide);
}

void TSqlForm::SaveSqlFile(const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit leaves the old file in place and throws.
    QSaveFile file(fileName);
    const QByteArray text = edtSql->text().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw ETabrelayError("Cannot write the SQL file \"" + fileName.toStdString() +
                             "\": " + file.errorString().toStdString());
    // The text is marked unchanged only after the commit succeeded.
    edtSql->setModified(false);
    FFileName = fileName;
    FMru.AddFile(fileName, FSide);
    AskMessageBox({"", "Sql File \"" + fileName.toStdString() + "\" Saved"});
}

QString TSqlForm::SqlText() const
{
    return edtSql->text();
}

bool TSqlForm::IsModified() const
{
    return edtSql->isModified();
}

void TSqlForm::Run()
{
    if (IsRunning())
        return;
    // Typing over a selection leaves an empty one behind: that is no selection.
    const QString selected = edtSql->hasSelectedText() ? edtSql->selectedText() : QString();
    // The selection if it has any text, otherwise the whole editor text.
    const QString text = selected.isEmpty() ? edtSql->text() : selected;
    // Drops the previous script and query, detaching the grid first, before a new pair is built.
    CloseQuery();
    FStatus->clear();
    memInfo->clear();
    AddInfo("Executing...", false);
    FResult->setCurrentWidget(memInfo);
    TLog::Global().Debug(text.toStdString());

    TDefinedValuesParser defines(text);
    defines.CollectDefines();
    defines.ApplyDefines();
    TConnection& connection = FFactory.GetConnection();
    FScript = std::make_unique<TScript>(connection);
    FScript->SQL = defines.Text().toStdString();
    // The user is asked for each macro value in turn, before the thread starts, because dialogs
    // belong on the GUI thread.
    for (const std::string& name : FScript->MacroNames())
        FScript->Macros[name] = TDefinedValuesParser::AskValue(QString::fromStdString(name)).toStdString();
    // The query starts with empty SQL; the script fills it as its data set when a statement
    // returns rows.
    FQuery = TQueryTableModel::NewStreamingQuery(connection, "");
    // A query is counted as its database allows, so that the status tells
    // its size however few rows the grid has read.
    FQuery->QueryRecCount = LowerCase(Trim(FScript->SQL)).starts_with("select") &&
                            FFactory.GetDictionary().CanQueryRecordCount(FScript->SQL);
    FScript->DataSet = FQuery.get();
    FTotal = 0;
    FRunError.clear();
    // Runs on the worker thread after each statement. An active query returns rows and is skipped;
    // only statements without rows add their affected rows.
    FScript->AfterStatement = [this](TQuery& query) {
        if (query.Active())
            return;
        const std::int64_t before = FTotal;
        FTotal += query.RowsAffected();
        // Each time the total passes a thousand, whatever the steps.
        if (FTotal / 1000 != before / 1000)
            QMetaObject::invokeMethod(
                this, [this, total = FTotal] { ShowProgress(total); }, Qt::QueuedConnection);
    };

    FStarted = std::chrono::steady_clock::now();
    // The connection belongs to the worker for the whole run. Both catch clauses let the thread
    // reach the line that gives the connection up.
    FRunner.reset(QThread::create([this, connection = &connection] {
        connection->SetOwnerThread(std::this_thread::get_id());
        try {
            FScript->Execute();
        } catch (const std::exception& e) {
            // Errors are kept for EndRun instead of escaping the thread.
            FRunError = e.what();
        } catch (...) {
            FRunError = "Unknown error";
        }
        connection->SetOwnerThread({});
    }));
    // The form lives on the GUI thread, so EndRun runs there after the worker's function returned.
    connect(FRunner.get(), &QThread::finished, this, Guarded([this] { EndRun(); }));
    // Controls are switched before start, so Run cannot be triggered twice.
    SetRunning(true);
    FRunner->start();
}

void TSqlForm::Stop()
{
    if (IsRunning())
        FScript->Stop();
}

void TSqlForm::EndRun()
{
    // wait makes sure the thread has fully exited before the QThread object is destroyed.
    FRunner->wait();
    FRunner.reset();
    SetRunning(false);
    // Setting FSeconds is what lets ShowStatus show anything again.
    FSeconds = SecondsSince(FStarted);
    // Clears "Executing..." and any progress line before the outcome is written.
    memInfo->clear();
    if (!FRunError.empty()) {
        AddInfo(QString::fromStdString(FRunError), true);
        AddInfo("", true);
    }
    // Rows are shown only when the run neither failed nor was stopped and the script has a result.
    // Otherwise the affected total is shown.
    TQuery* rows = FRunError.empty() && !FScript->Stopped() ? FScript->Result() : nullptr;
    if (rows) {
        SqlGrid->Model().SetQuery(rows);
        TQueryTableModel::FitColumns(*SqlGrid);
        FResult->setCurrentWidget(SqlGrid);
    } else {
        AddInfo(QString::number(FTotal) + " Affected", false);
        if (FScript->Stopped())
            AddInfo("Stopped", false);
    }
    ShowStatus();
    emit RunFinished();
}

void TSqlForm::SetRunning(bool running)
{
    actRunSql->setEnabled(!running);
    actPause->setEnabled(running);
    // The editor is read-only during a run and shows a busy cursor.
    edtSql->setReadOnly(running);
    if (running)
        edtSql->viewport()->setCursor(Qt::BusyCursor);
    else
        edtSql->viewport()->unsetCursor();
}

void TSqlForm::ShowProgress(std::int64_t total)
{
    // Replaces the pane's content with the latest total and passes the same text on through
    // Progress.
    const QString text = "Executing... " + QString::number(total) + " Affected";
    memInfo->clear();
    AddInfo(text, false);
    emit Progress(text);
}

void TSqlForm::ShowStatus()
{
    // Shows nothing during a run, or when no run has ended since the last CloseQuery.
    if (IsRunning() || FSeconds.isEmpty())
        return;
    if (FResult->currentWidget() != SqlGrid) {
        FStatus->setText(FSeconds + " seconds. ");
        return;
    }
    // A counted query tells its size at once; any other once read to its end.
    const TQuery* rows = FScript->Result();
    // Tries the server-side count first; if it is not available or throws, the grid's row count is
    // used once the query has been read to Eof. Otherwise only the seconds appear.
    QString records;
    if (rows && rows->QueryRecCount) {
        try {
            records = QString::number(rows->RecordCount()) + " record(s)  ";
        } catch (const std::exception&) {
            // The rows are worth showing without their count.
        }
    }
    if (records.isEmpty() && rows && rows->Eof())
        records = QString::number(SqlGrid->Model().rowCount()) + " record(s)  ";
    FStatus->setText(records + FSeconds + " second(s)");
}

void TSqlForm::CloseQuery()
{
    // The grid lets go of the query before it is closed. The script is reset before the query it
    // points to as its data set.
    SqlGrid->Model().SetQuery(nullptr);
    if (FQuery)
        FQuery->Close();
    FScript.reset();
    FQuery.reset();
    // An empty FSeconds keeps ShowStatus silent until the next run ends.
    FSeconds.clear();
}

void TSqlForm::AddInfo(const QString& text, bool error)
{
    QTextCharFormat format;
    // Errors are written in dark red; other lines use the palette's text colour.
    format.setForeground(error ? QColor(0xc0, 0, 0) : palette().color(QPalette::Text));
    QTextCursor cursor(memInfo->document());
    cursor.movePosition(QTextCursor::End);
    // Each line goes in a new block, except the first, so the pane never starts with a blank line.
    if (!memInfo->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text, format);
}

void TSqlForm::OpenFile()
{
    // Cancelling the save question, or the file dialog, leaves the current text untouched.
    if (!AskSaveChanges())
        return;
    const QString path = QFileDialog::getOpenFileName(this, "Open Sql File", QString(), SqlFileFilter);
    if (!path.isEmpty())
        LoadSqlFile(path);
}

bool TSqlForm::Save()
{
    // Empty text is never saved and counts as not saved.
    if (edtSql->text().isEmpty())
        return false;
    QString path = FFileName;
    if (path.isEmpty()) {
        QFileDialog dialog(this, "Save Sql", QString(), SqlFileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets ".sql".
        dialog.setDefaultSuffix("sql");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().front();
    }
    SaveSqlFile(path);
    return true;
}

bool TSqlForm::AskSaveChanges()
{
    // No question is asked for unchanged or empty text.
    if (!IsModified() || edtSql->text().isEmpty())
        return true;
    switch (AskMessageBox({"", "Save changes?", TMessageKind::Question, TMessageButtons::YesNoCancel})) {
    case TMessageAnswer::Yes:
        // A Save that was cancelled in its dialog returns false, so the caller does not go on.
        return Save();
    case TMessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void TSqlForm::closeEvent(QCloseEvent* event)
{
    // The window stays open on every path that does not reach AskSaveChanges with a yes.
    bool close = false;
    GuardedCall([&] {
        // A streaming result of this window reads from the connection too.
        if (IsRunning() || FFactory.GetConnection().Busy()) {
            ShowMessageBox("Statements are running on the connection of \"" + windowTitle().toStdString() +
                           "\": press Stop and wait for them to end before closing the window.");
            return;
        }
        close = AskSaveChanges();
    });
    if (!close) {
        event->ignore();
        return;
    }
    // The query is released only when the close is accepted.
    CloseQuery();
    event->accept();
}
