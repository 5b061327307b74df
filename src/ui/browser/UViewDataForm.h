#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QTableView;
class TDBObjectFactory;
class TQuery;
class TQueryTableModel;

// Shows the rows of a statement in a grid, read as the grid scrolls.
class TViewDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewDataForm(QWidget* parent = nullptr);
    ~TViewDataForm() override;

    // Borrowed; must outlive the form.
    void SetFactory(TDBObjectFactory& factory);
    // OpenData, shown modally, then CloseData.
    void ShowData(const std::string& sql);
    // Runs the statement into the grid with its record count when the
    // dialect can count it.
    void OpenData(const std::string& sql);
    void CloseData();

private:
    TDBObjectFactory* FFactory = nullptr;
    std::unique_ptr<TQuery> FQuery;
    TQueryTableModel* FModel;
    QLabel* txtCount;
    QTableView* grdData;
};
