/*
 * Moves leave -1 in the source, and Close sets -1 before close runs, so each descriptor is closed
 * at most once.
 */
#include "util/UUniqueFd.h"

#include <unistd.h>
#include <utility>

TUniqueFd::TUniqueFd(TUniqueFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}

TUniqueFd& TUniqueFd::operator=(TUniqueFd&& other) noexcept
{
    if (this != &other) {
        Close();
        FFd = std::exchange(other.FFd, -1);
    }
    return *this;
}

int TUniqueFd::Close()
{
    if (FFd < 0)
        return 0;
    return ::close(std::exchange(FFd, -1));
}
