#pragma once

#include <QComboBox>

// A combo box that tells when its list is about to open, so that the list
// can be filled when it is wanted instead of in advance.
class TDropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void DroppingDown();
};
