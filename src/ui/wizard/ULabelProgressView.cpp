/*
 * Draws batch progress onto four borrowed widgets. The bar takes its maximum and position
 * directly, and each label takes std::string text converted to a QString.
 */
#include "ui/wizard/ULabelProgressView.h"

#include "ui/common/UQtText.h"

#include <QLabel>
#include <QProgressBar>

TLabelProgressView::TLabelProgressView(QProgressBar& bar, QLabel& status, QLabel& percent, QLabel& message)
    : FBar(bar), FStatus(status), FPercent(percent), FMessage(message)
{
}

void TLabelProgressView::SetBarMaximum(int maximum)
{
    FBar.setMaximum(maximum);
}

void TLabelProgressView::SetBarPosition(int position)
{
    FBar.setValue(position);
}

void TLabelProgressView::SetStatusText(const std::string& text)
{
    FStatus.setText(ToQString(text));
    // The tooltip is read back from the label, so it holds the converted text even when a narrow
    // label cuts that text short.
    FStatus.setToolTip(FStatus.text());
}

void TLabelProgressView::SetPercentText(const std::string& text)
{
    FPercent.setText(ToQString(text));
}

void TLabelProgressView::SetMessageText(const std::string& text)
{
    FMessage.setText(ToQString(text));
    FMessage.setToolTip(FMessage.text());
}
