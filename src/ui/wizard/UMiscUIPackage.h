#pragma once

#include "ui/wizard/UUIPackage.h"

class QAbstractButton;
class QLineEdit;
class QSpinBox;

// "Errors to allow" and the run's log file with its chooser button.
class TMiscUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QSpinBox* edtErrorsToAllow = nullptr;
    QLineEdit* edtLogFile = nullptr;
    QAbstractButton* btnLogFile = nullptr;
};
