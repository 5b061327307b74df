#include "ui/USqlForm.h"

#include "log/UMessageBox.h"
#include "util/UExceptions.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

TSqlForm::TSqlForm(TDBObjectFactory& factory, QWidget* parent) : QWidget(parent), FFactory(factory)
{
    setObjectName("TSqlForm");
    setWindowTitle("Query");
    edtSql = new QsciScintilla(this);
    edtSql->setObjectName("edtSql");
    edtSql->setAccessibleName("SQL editor");
    auto* lexer = new QsciLexerSQL(edtSql);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edtSql->setLexer(lexer);
    edtSql->setMarginType(0, QsciScintilla::NumberMargin);
    edtSql->setMarginWidth(0, "00000");
    edtSql->setUtf8(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edtSql);
}

void TSqlForm::SetSqlText(const QString& sql)
{
    edtSql->setText(sql);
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

void TSqlForm::closeEvent(QCloseEvent* event)
{
    if (IsModified() && !ConfirmMessageBox("The SQL text of \"" + windowTitle().toStdString() +
                                           "\" has changes that were not saved. Close it and lose them?")) {
        event->ignore();
        return;
    }
    event->accept();
}
