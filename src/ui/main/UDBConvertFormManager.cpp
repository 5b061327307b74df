/*
 * Opens SQL windows as pager tabs, each a TSqlForm bound to one side's factory, with captions that
 * begin with the side's caption.
 */
#include "ui/main/UDBConvertFormManager.h"

#include "ui/common/UDBFacade.h"
#include "ui/main/UMDIPager.h"
#include "ui/sql/USqlForm.h"

#include <QFileInfo>

#include <memory>

TSqlForm* TDBConvertFormManager::OpenSqlWindow(const TDBFacade& side, const std::string& caption)
{
    // The cast holds because every creator passed here makes a TSqlForm.
    return static_cast<TSqlForm*>(
        Pager().AddChild([&] { return new TSqlForm(side.Factory(), side.Side()); }, QString::fromStdString(caption)));
}

TSqlForm* TDBConvertFormManager::OpenQueryWindow(const TDBFacade& side)
{
    return OpenSqlWindow(side, side.SideCaption() + " Query");
}

TSqlForm* TDBConvertFormManager::OpenSqlFileWindow(const TDBFacade& side, const std::string& fileName)
{
    // Read before a tab exists, so a file that cannot be read leaves no empty window.
    auto form = std::make_unique<TSqlForm>(side.Factory(), side.Side());
    form->LoadSqlFile(QString::fromStdString(fileName));
    const QString caption =
        QString::fromStdString(side.SideCaption() + " ") + QFileInfo(QString::fromStdString(fileName)).fileName();
    // Should the creator never run, the unique_ptr still owns the form and deletes it.
    return static_cast<TSqlForm*>(Pager().AddChild([&] { return form.release(); }, caption));
}

TSqlForm* TDBConvertFormManager::OpenDataWindow(const TDBFacade& side, const std::string& statement)
{
    TSqlForm* form = OpenSqlWindow(side, side.SideCaption() + " " + statement);
    // Fills in and runs the statement only when the pager returned a window.
    if (form) {
        form->SetSqlText(QString::fromStdString(statement));
        form->Run();
    }
    return form;
}
