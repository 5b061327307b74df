#include "ui/wizard/UUIPackage.h"

#include "util/UExceptions.h"

// Raises the cast error naming both the expected and the actual class.
void TUIPackage::RaiseCastError(const std::string& expected, const QObject& found)
{
    // Example: "Cast Error: QObject to QComboBox, Real type: QLineEdit".
    throw ETabrelayError("Cast Error: QObject to " + expected + ", Real type: " + found.metaObject()->className());
}
