/*
 * Checks the checked copy and move calls: copies within bounds, refusal of sizes past the
 * destination, null arguments and overlapping moves.
 */
#include "platform/os/CrtMemory.h"

#include <gtest/gtest.h>

namespace
{

TEST(CrtMemory, CheckedCopyAndMove)
{
    char destination[8] = "ABCDEFG";
    const char source[] = "1234567890";
    EXPECT_EQ(Platform::CopyMemoryChecked(destination, 8, source, 3), Platform::kMemoryOk);
    EXPECT_STREQ(destination, "123DEFG");
    // Too long: the destination is cleared, nothing beyond it is written.
    EXPECT_EQ(Platform::CopyMemoryChecked(destination, 4, source, 10), Platform::kMemoryOutOfRange);
    EXPECT_EQ(destination[0], 0);
    EXPECT_EQ(destination[4], 'E');
    EXPECT_EQ(Platform::CopyMemoryChecked(nullptr, 4, source, 1), Platform::kMemoryInvalidArgument);
    // A null source with zero length copies nothing and succeeds.
    EXPECT_EQ(Platform::CopyMemoryChecked(destination, 4, nullptr, 0), Platform::kMemoryOk);

    char overlap[8] = "abcdefg";
    EXPECT_EQ(Platform::MoveMemoryChecked(overlap + 1, 7, overlap, 6), Platform::kMemoryOk);
    // The overlapping bytes shift right by one, so "abcdefg" becomes "aabcdef".
    EXPECT_STREQ(overlap, "aabcdef");
    EXPECT_EQ(Platform::MoveMemoryChecked(overlap, 2, overlap + 1, 3), Platform::kMemoryOutOfRange);
    // The refused move leaves the bytes as they were.
    EXPECT_STREQ(overlap, "aabcdef");
}

} // namespace
