/*
 * Keeps the recent SQL files in the recent-file list under RegistryKey, tagging each entry
 * "Target" or "Source" by its side. On reading, any tag other than "Target" gives Source. The menu
 * is rebuilt each time it is about to show; choosing an item re-adds the file, which puts it on
 * top, then emits FileChosen.
 */
#include "ui/sql/USqlMruList.h"

#include "settings/URecentFileList.h"
#include "ui/common/USlotGuard.h"

#include <QMenu>

namespace {

const char* const TargetTag = "Target";

} // namespace

TSqlMruList::TSqlMruList(QObject* parent) : QObject(parent) {}

void TSqlMruList::AddFile(const QString& fileName, TSqlSide side) const
{
    TRecentFileList(RegistryKey).Add({fileName.toStdString(), side == TSqlSide::Target ? TargetTag : "Source"});
}

std::vector<TSqlMruList::TFile> TSqlMruList::Files() const
{
    std::vector<TFile> files;
    for (const TRecentFileList::TEntry& entry : TRecentFileList(RegistryKey).Entries())
        files.push_back(
            {QString::fromStdString(entry.FileName), entry.Tag == TargetTag ? TSqlSide::Target : TSqlSide::Source});
    return files;
}

void TSqlMruList::AttachMenu(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToShow, this, Guarded([this, &menu] { FillMenu(menu); }));
    // The menu is also filled at once, so it has its items before it first opens.
    FillMenu(menu);
}

void TSqlMruList::FillMenu(QMenu& menu)
{
    menu.clear();
    const std::vector<TFile> files = Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TFile& file = files[i];
        // "&1" .. "&10": the number is the entry's key.
        QAction* action = menu.addAction(QString("&%1 %2").arg(i + 1).arg(QString(file.FileName).replace("&", "&&")));
        connect(action, &QAction::triggered, this, Guarded([this, file] {
                    AddFile(file.FileName, file.Side);
                    emit FileChosen(file.FileName, file.Side);
                }));
    }
}
