#pragma once

#include <functional>

// Lets the event loop run until the condition holds or `seconds` pass;
// whether it holds.
bool WaitFor(const std::function<bool()>& condition, int seconds = 5);
