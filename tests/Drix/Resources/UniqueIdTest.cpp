/*
 * Checks that a new id packs two successive draws from the process generator, the first shifted
 * into the high 32 bits, and that a second id differs.
 */
#include <gtest/gtest.h>

#include "Core/MersenneTwister.h"
#include "Resources/UniqueId.h"

namespace
{
TEST(UniqueIdTest, AnIdIsTwoDrawsOfTheProcessGeneratorHighHalfFirst)
{
    GetProcessMersenneTwister().Seed(633);
    OwnerPtr<MersenneTwister> reference = MersenneTwister::Create(633);
    const uint64_t high = reference->Next();
    const uint64_t low = reference->Next();

    const uint64_t first = NewUniqueId();
    EXPECT_EQ(first, (high << 32) | low);
    EXPECT_NE(NewUniqueId(), first);
}
} // namespace
