#include "ui/UDropDownComboBox.h"

// DroppingDown is emitted before the list opens, so a handler can fill it first.
void TDropDownComboBox::showPopup()
{
    emit DroppingDown();
    QComboBox::showPopup();
}
