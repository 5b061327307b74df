/*
 * Emits DroppingDown just before the list opens, so a handler can refill it first.
 */
#include "ui/logon/UDropDownComboBox.h"

void TDropDownComboBox::showPopup()
{
    emit DroppingDown();
    QComboBox::showPopup();
}
