#pragma once

#include "ui/common/UDBFacade.h"

#include <QObject>
#include <QString>

#include <vector>

class QMenu;

// The recent SQL files in the per-user store, each with the side it was
// saved from or opened on; entries written before sides were kept open on
// the source.
class TSqlMruList : public QObject {
    Q_OBJECT
public:
    static constexpr const char* RegistryKey = "Software\\Kestrova\\Tabrelay\\SqlFileList";

    struct TFile {
        QString FileName;
        TSqlSide Side;
    };

    explicit TSqlMruList(QObject* parent = nullptr);

    // Puts the file on top.
    void AddFile(const QString& fileName, TSqlSide side) const;
    // Most recent first.
    std::vector<TFile> Files() const;
    // Fills `menu` with the files each time it opens. Choosing one puts it
    // on top again and emits FileChosen.
    void AttachMenu(QMenu& menu);

signals:
    void FileChosen(const QString& fileName, TSqlSide side);

private:
    void FillMenu(QMenu& menu);
};
