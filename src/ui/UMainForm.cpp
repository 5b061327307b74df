/*
 * Gives the main window its title and a starting size of 1024 by 700.
 */
#include "ui/UMainForm.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Tabrelay");
    resize(1024, 700);
}
