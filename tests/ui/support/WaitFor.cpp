/*
 * Polls every 10 ms, at most seconds × 100 times, then checks once more.
 */
#include "support/WaitFor.h"

#include <QTest>

bool WaitFor(const std::function<bool()>& condition, int seconds)
{
    for (int i = 0; i < seconds * 100 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}
