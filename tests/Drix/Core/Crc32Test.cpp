/*
 * Checks the CRC-32 class against the standard check value and against zlib's crc32 on random
 * data. Both the one-shot Checksum and the incremental Update and Final path are tested, and they
 * must agree however the input is split. Reset returns a used instance to the starting state.
 */
#include "Core/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace
{

TEST(Crc32, CheckValue)
{
    // 0xCBF43926 is the standard CRC-32 check value for "123456789"; empty input and an explicit
    // length of 0 both give 0.
    EXPECT_EQ(Crc32::Checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32::Checksum(""), 0u);
    EXPECT_EQ(Crc32::Checksum("123456789", 0), 0u);

    Crc32 crc;
    for (const char* p = "123456789"; *p; ++p)
        crc.Update(static_cast<uint8_t>(*p));
    EXPECT_EQ(crc.Final(), 0xCBF43926u);
    crc.Reset();
    crc.Update("1234", 4);
    crc.Update("56789", 5);
    EXPECT_EQ(crc.Final(), 0xCBF43926u);
}

TEST(Crc32, AgreesWithZlibOnRandomBuffers)
{
    // A fixed seed makes any failing length reproducible.
    std::mt19937 generator(20261212);
    std::uniform_int_distribution<int> byteValue(0, 255);
    std::vector<uint8_t> buffer(5000);
    for (uint8_t& b : buffer)
        b = static_cast<uint8_t>(byteValue(generator));

    // Every length up to 64 and a spread of longer ones, from unaligned starts.
    std::uniform_int_distribution<size_t> offset(0, 7);
    std::uniform_int_distribution<size_t> longLength(65, 4990);
    for (int i = 0; i < 400; ++i)
    {
        const size_t start = offset(generator);
        // The first 65 iterations cover lengths 0 to 64 exactly; the rest are random longer
        // lengths.
        const size_t length = i < 65 ? static_cast<size_t>(i) : longLength(generator);
        const uint8_t* data = buffer.data() + start;
        // zlib's crc32 with an initial value of 0 is the reference result.
        const auto expected = static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(length)));
        ASSERT_EQ(Crc32::Checksum(data, length), expected) << "length " << length;

        Crc32 split;
        // Splitting at a third gives uneven pieces, and empty ones for lengths below 3.
        split.Update(data, length / 3);
        split.Update(data + length / 3, length - length / 3);
        ASSERT_EQ(split.Final(), expected) << "length " << length;
    }
}

} // namespace
