/*
 * Builds the modal "Map Fields" dialog: a five-column field map grid above OK and Cancel buttons,
 * with the grid taking all spare height. ShowModal runs it and reports whether OK closed it.
 */
#include "ui/wizard/UMapFieldsDlg.h"

#include "ui/wizard/UFieldMapGrid.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TMapFieldsDlg::TMapFieldsDlg(QWidget* parent)
    : QDialog(parent),
      FieldMap(new TFieldMapGrid({"Include", "Source Field", "Destination Field", "Date Format", "NULLIF"}, this))
{
    setObjectName("TMapFieldsDlg");
    setWindowTitle("Map Fields");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    ok->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the grid all the height the dialog gains when resized; the buttons keep
    // their own height.
    layout->addWidget(FieldMap, 1);
    layout->addWidget(buttons);
    resize(720, 460);
}

bool TMapFieldsDlg::ShowModal()
{
    // exec blocks until the dialog closes; Cancel, Escape or the close box give Rejected, so the
    // result is false.
    return exec() == QDialog::Accepted;
}
