/*
 * Binds the convert page's progress bar, three labels and output box to this package's fields,
 * looking each one up on the form by its name.
 */
#include "ui/wizard/UConvertExecuteUIPackage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

void TConvertExecuteUIPackage::Bind(QWidget& form)
{
    pbConvert = Find<QProgressBar>(form, "pbConvert");
    lblMessage = Find<QLabel>(form, "lblMessage");
    lblNotify = Find<QLabel>(form, "lblNotify");
    lblPercent = Find<QLabel>(form, "lblPercent");
    memOutput = Find<QPlainTextEdit>(form, "memOutput");
}
