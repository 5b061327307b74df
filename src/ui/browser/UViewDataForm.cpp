/*
 * Runs a statement through a streaming query owned by the form and shows it in a read-only grid,
 * through a model that borrows that query. OpenData first closes any earlier query, so only one is
 * open at a time. CloseData detaches the model before closing and freeing the query; SetFactory
 * and the destructor call it too.
 */
#include "ui/browser/UViewDataForm.h"

#include "dac/UQuery.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "ui/common/UOverrideCursor.h"
#include "ui/common/UQueryTableModel.h"
#include "util/UExceptions.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TViewDataForm::TViewDataForm(QWidget* parent)
    : QDialog(parent), FModel(new TQueryTableModel(this)), txtCount(new QLabel(this)), grdData(new QTableView(this))
{
    setObjectName("ViewDataForm");
    setWindowTitle("View Data");
    txtCount->setObjectName("txtCount");
    grdData->setObjectName("grdData");
    grdData->setAccessibleName("Data grid");
    grdData->setModel(FModel);
    grdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is the font height plus 8 pixels of padding.
    grdData->verticalHeader()->setDefaultSectionSize(grdData->fontMetrics().height() + 8);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* btnClose = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    btnClose->setObjectName("btnClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtCount);
    layout->addWidget(grdData, 1);
    layout->addWidget(buttons);
    resize(900, 560);
}

TViewDataForm::~TViewDataForm()
{
    CloseData();
}

void TViewDataForm::SetFactory(TDBObjectFactory& factory)
{
    CloseData();
    FFactory = &factory;
}

void TViewDataForm::OpenData(const std::string& sql)
{
    if (!FFactory)
        throw ETabrelayError("TViewDataForm has no database");
    CloseData();
    TOverrideCursor wait(Qt::WaitCursor);
    FQuery = TQueryTableModel::NewStreamingQuery(FFactory->GetConnection(), sql);
    // The count is asked for only when the dictionary says this statement can be counted.
    FQuery->QueryRecCount = FFactory->GetDictionary().CanQueryRecordCount(sql);
    FQuery->Open();
    // Cleared first, so an earlier count does not stay when this one is skipped or fails.
    txtCount->clear();
    if (FQuery->QueryRecCount) {
        try {
            txtCount->setText(QString::number(FQuery->RecordCount()) + " Records");
        } catch (const std::exception&) {
            // The rows are worth showing without their count.
        }
    }
    // The model gets the query only after Open has succeeded.
    FModel->SetQuery(FQuery.get());
    TQueryTableModel::FitColumns(*grdData);
}

void TViewDataForm::ShowData(const std::string& sql)
{
    OpenData(sql);
    exec();
    CloseData();
}

void TViewDataForm::CloseData()
{
    // The model lets go first, so it never reads a closed or freed query.
    FModel->SetQuery(nullptr);
    if (FQuery)
        FQuery->Close();
    FQuery.reset();
}
