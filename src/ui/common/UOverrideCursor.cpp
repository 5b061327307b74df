/*
 * Sets an application-wide override cursor for the object's lifetime and restores the previous one
 * when it is destroyed.
 */
#include "ui/common/UOverrideCursor.h"

#include <QApplication>

TOverrideCursor::TOverrideCursor(Qt::CursorShape shape)
{
    QApplication::setOverrideCursor(shape);
}

TOverrideCursor::~TOverrideCursor()
{
    QApplication::restoreOverrideCursor();
}
