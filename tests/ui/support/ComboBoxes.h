#pragma once

#include <QComboBox>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Picks the entry of that text (letter case ignored), as a user would; a
// missing entry fails the test.
inline void Choose(QComboBox* box, const std::string& text)
{
    const int index = box->findText(QString::fromStdString(text), Qt::MatchFixedString);
    ASSERT_GE(index, 0) << text << " is not in " << box->objectName().toStdString();
    box->setCurrentIndex(index);
}
