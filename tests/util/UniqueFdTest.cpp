/*
 * Tests that TUniqueFd owns one POSIX descriptor through a move, a move-assignment, an explicit
 * Close and a replacement, checking with fcntl whether each number is still open.
 */
#include "util/UUniqueFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

bool IsOpen(int fd)
{
    // F_GETFD returns -1 for a number that is not an open descriptor.
    return ::fcntl(fd, F_GETFD) != -1;
}

} // namespace

// A descriptor closed twice may close one that another part of the program
// was given since: each handover must leave exactly one owner.
TEST(UniqueFd, ClosesOnceWhoeverHoldsIt)
{
    int pipeFds[2];
    // A pipe gives two fresh descriptors: the read end is handed around, and the write end is
    // closed by hand.
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int raw = pipeFds[0];
    TUniqueFd other(pipeFds[1]);
    {
        TUniqueFd first(raw);
        TUniqueFd moved(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(first.Close(), 0) << "the moved-from guard owns nothing";
        EXPECT_TRUE(IsOpen(raw));
        TUniqueFd assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Get(), raw);
        EXPECT_TRUE(IsOpen(raw));
    }
    // At block end, first and moved own nothing; only assigned closes raw.
    EXPECT_FALSE(IsOpen(raw)) << "closed when its last owner went";

    const int writeEnd = other.Get();
    EXPECT_EQ(other.Close(), 0);
    EXPECT_FALSE(other);
    EXPECT_FALSE(IsOpen(writeEnd));
    EXPECT_EQ(other.Close(), 0) << "a second close touches no descriptor";
}

TEST(UniqueFd, AssigningClosesTheDescriptorHeldBefore)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    TUniqueFd held(pipeFds[0]);
    // The move-assignment closes the read end at once.
    held = TUniqueFd(pipeFds[1]);
    EXPECT_FALSE(IsOpen(pipeFds[0]));
    EXPECT_EQ(held.Get(), pipeFds[1]);
}
