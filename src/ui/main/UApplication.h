#pragma once

#include <QApplication>

// The toolkit's application object with the handler of unhandled errors: an
// exception that escapes an event handler is reported like a slot's error.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
