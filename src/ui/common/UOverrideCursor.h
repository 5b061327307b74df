#pragma once

#include <Qt>

// A cursor over the whole application while it lives: the busy one while a
// connect blocks the window, the normal one for a question asked meanwhile.
class TOverrideCursor {
public:
    explicit TOverrideCursor(Qt::CursorShape shape);
    ~TOverrideCursor();
    TOverrideCursor(const TOverrideCursor&) = delete;
    TOverrideCursor& operator=(const TOverrideCursor&) = delete;
};
