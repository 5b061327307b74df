#pragma once

#include "ui/wizard/UUIPackage.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TItemMapUIPackage;

// The run's progress and output on the convert page.
class TConvertExecuteUIPackage : public TUIPackage {
public:
    void Bind(QWidget& form) override;

    QProgressBar* pbConvert = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblNotify = nullptr;
    QLabel* lblPercent = nullptr;
    QPlainTextEdit* memOutput = nullptr;
    // The item map page whose grid shows the units of a many-to-many run,
    // or none; given before any binding, read after it.
    const TItemMapUIPackage* ItemMap = nullptr;
};
