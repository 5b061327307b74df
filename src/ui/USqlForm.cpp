/*
 * A query window: the constructor stacks the editor above a message pane and a result grid, and F8
 * or F5 runs the text. Run keeps at most one TQuery, held in FQuery. The grid's model points into
 * that query, so CloseQuery always detaches the model before it closes and frees the query. The
 * close event and the destructor both go through CloseQuery, and closing with unsaved text asks
 * the user first.
 */
#include "ui/USqlForm.h"

#include "dac/UQuery.h"
#include "db/UDBObjectFactory.h"
#include "log/UMessageBox.h"
#include "ui/UOverrideCursor.h"
#include "ui/UQueryTableModel.h"
#include "ui/USlotGuard.h"
#include "util/UExceptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <chrono>

void TSqlForm::SetUpEditor(QsciScintilla& editor)
{
    auto* lexer = new QsciLexerSQL(&editor);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor.setLexer(lexer);
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    // The margin is as wide as the text 00000, which leaves room for five-digit line numbers.
    editor.setMarginWidth(0, "00000");
    editor.setUtf8(true);
}

TSqlForm::TSqlForm(TDBObjectFactory& factory, QWidget* parent)
    : QWidget(parent), FFactory(factory), edtSql(new QsciScintilla), FResult(new QStackedWidget),
      SqlGrid(new QTableView), FModel(new TQueryTableModel(this)), memInfo(new QPlainTextEdit), FStatus(new QLabel)
{
    setObjectName("TSqlForm");
    setWindowTitle("Query");
    edtSql->setObjectName("edtSql");
    edtSql->setAccessibleName("SQL editor");
    SetUpEditor(*edtSql);

    SqlGrid->setObjectName("SqlGrid");
    SqlGrid->setAccessibleName("Result grid");
    SqlGrid->setModel(FModel);
    SqlGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SqlGrid->verticalHeader()->setDefaultSectionSize(SqlGrid->fontMetrics().height() + 8);
    memInfo->setObjectName("memInfo");
    memInfo->setAccessibleName("Messages");
    memInfo->setReadOnly(true);
    FResult->addWidget(memInfo);
    FResult->addWidget(SqlGrid);
    FStatus->setObjectName("stbStatus");

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(edtSql);
    splitter->addWidget(FResult);
    // Starting heights in pixels: 200 for the editor and 300 for the results.
    splitter->setSizes({200, 300});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter, 1);
    layout->addWidget(FStatus);

    auto* run = new QAction("Run", this);
    run->setObjectName("actRunSql");
    run->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    // The shortcuts work only while focus is in this window or its children, so two open query
    // windows do not compete for them.
    run->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(run, &QAction::triggered, this, Guarded([this] { Run(); }));
    addAction(run);
}

TSqlForm::~TSqlForm()
{
    CloseQuery();
}

void TSqlForm::SetSqlText(const QString& sql)
{
    edtSql->setText(sql);
    // Text set by code counts as saved, so closing right after loading asks nothing.
    edtSql->setModified(false);
}

void TSqlForm::LoadSqlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ETabrelayError("Cannot read the SQL file \"" + fileName.toStdString() +
                             "\": " + file.errorString().toStdString());
    SetSqlText(QString::fromUtf8(file.readAll()));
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
    const QString text = edtSql->hasSelectedText() ? edtSql->selectedText() : edtSql->text();
    // Any earlier query is released before the new one is made.
    CloseQuery();
    ShowMessage("Executing...", false);
    // The wait cursor lasts until Run returns, on the error path too.
    TOverrideCursor wait(Qt::WaitCursor);
    const auto started = std::chrono::steady_clock::now();
    // Made outside the try: a failure to get the connection or to build the query leaves Run as an
    // exception instead of appearing in the message pane.
    FQuery = TQueryTableModel::NewStreamingQuery(FFactory.GetConnection(), text.toStdString());
    try {
        FQuery->Execute();
    } catch (const std::exception& e) {
        // The failed query is dropped so that neither the grid nor a later Run sees it.
        CloseQuery();
        ShowMessage(QString::fromStdString(e.what()), true);
        return;
    }
    // The elapsed time covers only this span and is shown with two decimals, e.g. 1.2345 s shows
    // as 1.23.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const QString elapsed = QString::number(seconds, 'f', 2);
    // Whether rows came back decides, not how the text begins.
    if (FQuery->Active()) {
        FModel->SetQuery(FQuery.get());
        TQueryTableModel::FitColumns(*SqlGrid);
        FResult->setCurrentWidget(SqlGrid);
        FStatus->setText(elapsed + " second(s)");
    } else {
        // Read before CloseQuery, which frees the query.
        const QString affected = QString::number(FQuery->RowsAffected()) + " Affected";
        CloseQuery();
        ShowMessage(affected, false);
        FStatus->setText(elapsed + " seconds. ");
    }
}

void TSqlForm::CloseQuery()
{
    // The model lets go first, so the grid never reads a closed or freed query.
    FModel->SetQuery(nullptr);
    if (FQuery)
        FQuery->Close();
    FQuery.reset();
}

void TSqlForm::ShowMessage(const QString& text, bool error)
{
    // An empty style sheet restores the default colour after an earlier error.
    memInfo->setStyleSheet(error ? "color: #c00000;" : "");
    memInfo->setPlainText(text);
    FResult->setCurrentWidget(memInfo);
    FStatus->clear();
}

void TSqlForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open with its text; otherwise the query is released
    // before the window goes.
    if (IsModified() && !ConfirmMessageBox("The SQL text of \"" + windowTitle().toStdString() +
                                           "\" has changes that were not saved. Close it and lose them?")) {
        event->ignore();
        return;
    }
    CloseQuery();
    event->accept();
}
