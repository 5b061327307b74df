#pragma once

#include <functional>
#include <string>

// Every slot of the window runs inside GuardedCall, so an error is logged and
// shown in the exception report instead of escaping into the event loop.
void GuardedCall(const std::function<void()>& work);

// What GuardedCall does with a caught error's message.
void ReportSlotError(const std::string& message);

// A slot without arguments that runs `work` guarded, for connect().
template <class F> auto Guarded(F work)
{
    return [work = std::move(work)]() { GuardedCall(work); };
}
