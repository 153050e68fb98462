/*
 * Checks BitStream's packing order and in-place overwrites, round-trips random field widths, and
 * checks that reads, positions and writes out of range fail instead of touching memory. A
 * default-constructed stream is written to; one built from a buffer and a length in bits is read.
 */
#include "Core/BitStream.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{

TEST(BitStream, PacksLeastSignificantBitFirst)
{
    BitStream writer;
    writer.WriteBits(5, 3);
    writer.WriteBits(9, 5);
    EXPECT_EQ(writer.GetLength(), 8u);
    ASSERT_EQ(writer.GetByteCount(), 1u);
    // 5 in 3 bits fills bits 0 to 2, and 9 in 5 bits fills bits 3 to 7: 9 × 8 + 5 = 0x4D.
    EXPECT_EQ(writer.GetData()[0], 0x4D);

    BitStream reader(writer.GetData().Data(), writer.GetLength());
    EXPECT_EQ(reader.ReadBits(3), 5u);
    EXPECT_EQ(reader.ReadBits(5), 9u);
    EXPECT_FALSE(reader.HasFailed());
}

TEST(BitStream, PartialBytesKeepTheirUpperBits)
{
    BitStream stream;
    stream.WriteBits(0xFFFF, 16);
    stream.SetPosition(0);
    stream.WriteBits(0xABC, 12);
    EXPECT_EQ(stream.GetLength(), 16u);
    // The 12 bits overwrite byte 0 with 0xBC and only the low nibble of byte 1 with 0xA, leaving
    // its upper 0xF; the length stays 16.
    EXPECT_EQ(stream.GetData()[0], 0xBC);
    EXPECT_EQ(stream.GetData()[1], 0xFA);
}

TEST(BitStream, RoundTripsMixedWidths)
{
    // A fixed seed makes the 500 fields the same on each run.
    std::mt19937 generator(9);
    std::vector<std::pair<uint32_t, uint32_t>> fields;
    BitStream writer;
    for (int i = 0; i < 500; ++i)
    {
        const uint32_t width = generator() % 33;
        // Width 0 masks to 0, and width 32 takes the whole value, since shifting 1u by 32 is
        // undefined.
        const uint32_t value = width == 32 ? generator() : generator() & ((1u << width) - 1);
        fields.emplace_back(value, width);
        writer.WriteBits(value, width);
    }
    EXPECT_EQ(writer.GetData().Size(), writer.GetByteCount());

    BitStream reader(writer.GetData().Data(), writer.GetLength());
    for (const auto& [value, width] : fields)
        ASSERT_EQ(reader.ReadBits(width), value) << width;
    EXPECT_EQ(reader.GetPosition(), reader.GetLength());
    EXPECT_FALSE(reader.HasFailed());
}

TEST(BitStream, ReadingPastTheLengthFailsWithoutTouchingOtherMemory)
{
    const uint8_t bytes[] = {0xFF, 0x01};
    BitStream reader(bytes, 9);
    EXPECT_EQ(reader.ReadBits(4), 0xFu);
    EXPECT_EQ(reader.ReadBits(6), 0u); // only 5 bits remain
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_EQ(reader.GetPosition(), 4u);
    // The failed read left the position at 4, so the next 5 bits (byte 0's upper nibble and bit 0
    // of byte 1) still read as 0x1F.
    EXPECT_EQ(reader.ReadBits(5), 0x1Fu);

    BitStream empty(nullptr, 0);
    // A zero-width read succeeds even on an empty stream.
    EXPECT_EQ(empty.ReadBits(0), 0u);
    EXPECT_FALSE(empty.HasFailed());
    EXPECT_EQ(empty.ReadBits(1), 0u);
    EXPECT_TRUE(empty.HasFailed());

    BitStream wide(bytes, 16);
    EXPECT_EQ(wide.ReadBits(33), 0u); // wider than a value
    EXPECT_TRUE(wide.HasFailed());

    BitStream moved(bytes, 16);
    // A position far past the length makes the next read fail.
    moved.SetPosition(4000000000u);
    EXPECT_EQ(moved.ReadBits(8), 0u);
    EXPECT_TRUE(moved.HasFailed());
}

} // namespace

TEST(BitStream, AWriteThatWouldRunPastTheLargestLengthFails)
{
    BitStream stream;
    // Four bits below the largest 32-bit length, an 8-bit write would overflow; it fails, and the
    // length stays 0.
    stream.SetPosition(UINT32_MAX - 3);
    stream.WriteBits(0xF, 8);
    EXPECT_TRUE(stream.HasFailed());
    EXPECT_EQ(stream.GetLength(), 0u);
}
