/*
 * Opens SQL child windows in the pager for one side of the main window: a blank one, a query one,
 * one loaded from a file, and one that runs a statement at once. Each is a TSqlForm over the
 * side's database factory.
 */
#include "ui/UDBConvertFormManager.h"

#include "ui/UDBFacade.h"
#include "ui/UMDIPager.h"
#include "ui/USqlForm.h"

#include <QFileInfo>

#include <memory>

TSqlForm* TDBConvertFormManager::OpenSqlWindow(const TDBFacade& side, const std::string& caption)
{
    // The pager calls the lambda to create the form. Its result is cast back from the pager's
    // return type.
    return static_cast<TSqlForm*>(
        Pager().AddChild([&] { return new TSqlForm(side.Factory()); }, QString::fromStdString(caption)));
}

TSqlForm* TDBConvertFormManager::OpenQueryWindow(const TDBFacade& side, const std::string& sideCaption)
{
    return OpenSqlWindow(side, sideCaption + " Query");
}

TSqlForm* TDBConvertFormManager::OpenSqlFileWindow(const TDBFacade& side, const std::string& sideCaption,
                                                   const std::string& fileName)
{
    // Read before a tab exists, so a file that cannot be read leaves no empty window.
    auto form = std::make_unique<TSqlForm>(side.Factory());
    form->LoadSqlFile(QString::fromStdString(fileName));
    // The caption is the side caption, a space, then the file name without its directory. For
    // example, "Source Oracle:" and "/tmp/load.sql" give "Source Oracle: load.sql".
    const QString caption =
        QString::fromStdString(sideCaption + " ") + QFileInfo(QString::fromStdString(fileName)).fileName();
    // Ownership leaves the unique_ptr only when the pager runs the lambda.
    return static_cast<TSqlForm*>(Pager().AddChild([&] { return form.release(); }, caption));
}

TSqlForm* TDBConvertFormManager::OpenDataWindow(const TDBFacade& side, const std::string& sideCaption,
                                                const std::string& statement)
{
    TSqlForm* form = OpenSqlWindow(side, sideCaption + " " + statement);
    // The statement is set and run only when a window was opened.
    if (form) {
        form->SetSqlText(QString::fromStdString(statement));
        form->Run();
    }
    return form;
}
