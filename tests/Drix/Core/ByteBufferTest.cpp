/*
 * Tests a little-endian byte vector that grows its capacity by exactly what each append needs, a
 * reader that pulls integers and byte runs back out with bounds checks, and copy, move and clear
 * helpers that report failure instead of writing past a stated size. ByteVector output feeds
 * ByteReader in the round-trip test. A failed read leaves the cursor where it was, zeroes its
 * output and sets HasFailed, but later reads that fit still succeed.
 */
#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Memory.h"

#include <gtest/gtest.h>

namespace
{

TEST(ByteVector, AppendsLittleEndianWithExactGrowth)
{
    ByteVector bytes;
    bytes.AppendU32(0x11223344u);
    // On an empty vector the 4-byte append reserves exactly 4 bytes, and each later append grows
    // capacity by its own size: 4+1=5, then 5+8=13.
    EXPECT_EQ(bytes.Capacity(), 4u);
    bytes.PushBack(0xAB);
    EXPECT_EQ(bytes.Capacity(), 5u);
    bytes.AppendUInt64(0x0102030405060708ull);
    EXPECT_EQ(bytes.Capacity(), 13u);
    // Each integer is stored least significant byte first, so 0x11223344 becomes 44 33 22 11.
    const uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0xAB, 8, 7, 6, 5, 4, 3, 2, 1};
    ASSERT_EQ(bytes.Size(), sizeof(expected));
    for (size_t i = 0; i < sizeof(expected); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << i;

    // CopyWithCapacity keeps the contents but takes the requested capacity, not the source's 13.
    ByteVector copy = ByteVector::CopyWithCapacity(bytes, 32);
    EXPECT_EQ(copy.Capacity(), 32u);
    EXPECT_EQ(copy.Size(), bytes.Size());
}

TEST(ByteReader, ReadsBackWhatWasAppended)
{
    ByteVector bytes;
    bytes.PushBack(7);
    bytes.AppendU32(0xDEADBEEFu);
    bytes.AppendUInt64(0xD1B5A6B1CD1528BCull);
    ByteReader reader(bytes);
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    EXPECT_TRUE(reader.ReadUInt8(u8));
    EXPECT_TRUE(reader.ReadUInt32(u32));
    EXPECT_TRUE(reader.ReadUInt64(u64));
    EXPECT_EQ(u8, 7);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(u64, 0xD1B5A6B1CD1528BCull);
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_FALSE(reader.HasFailed());
}

// Reads past the end fail without moving the cursor or touching memory beyond
// the buffer (the heap buffer lets ASan see any overread).
TEST(ByteReader, ReadPastTheEndFails)
{
    uint8_t* heap = new uint8_t[6]{1, 2, 3, 4, 5, 6};
    ByteReader reader(heap, 6);
    uint32_t u32 = 0;
    uint64_t u64 = 99;
    // Of the 6 bytes the u32 read takes 4, leaving 2, so the 8-byte read fails, zeroes u64 and
    // keeps the position at 4.
    EXPECT_TRUE(reader.ReadUInt32(u32));
    EXPECT_FALSE(reader.ReadUInt64(u64));
    EXPECT_EQ(u64, 0u);
    EXPECT_EQ(reader.Position(), 4u);
    EXPECT_TRUE(reader.HasFailed());
    // After the failure, reads that do not fit still fail, but the 2-byte ReadBytes fits and
    // succeeds; tail[1] receives the sixth byte, 6.
    EXPECT_FALSE(reader.ReadUInt32(u32));
    uint8_t tail[4] = {};
    EXPECT_FALSE(reader.ReadBytes(tail, 3));
    EXPECT_FALSE(reader.Skip(3));
    EXPECT_TRUE(reader.ReadBytes(tail, 2));
    EXPECT_EQ(tail[1], 6);
    uint8_t u8 = 42;
    // The cursor is now at the end, so this read fails and zeroes its output.
    EXPECT_FALSE(reader.ReadUInt8(u8));
    EXPECT_EQ(u8, 0);
    delete[] heap;

    ByteReader none(nullptr, 0);
    EXPECT_EQ(none.Data(), nullptr);
    EXPECT_FALSE(none.ReadUInt8(u8));
}

TEST(Memory, CopiesFailRatherThanOverrun)
{
    uint8_t destination[4] = {9, 9, 9, 9};
    const uint8_t source[6] = {1, 2, 3, 4, 5, 6};
    // CopyBuffer and MoveBuffer return 0 on success and 1 when the count exceeds the destination's
    // stated size; 4 bytes into 4 fits.
    EXPECT_EQ(CopyBuffer(destination, 4, source, 6, 4), 0);
    EXPECT_EQ(destination[3], 4);
    EXPECT_EQ(CopyBuffer(destination, 3, source, 6, 4), 1);
    EXPECT_EQ(destination[3], 4); // beyond the stated size: untouched
    // The source and destination ranges overlap by two bytes here, and the move still succeeds.
    EXPECT_EQ(MoveBuffer(destination + 1, 3, destination, 4, 3), 0);
    EXPECT_EQ(destination[1], 0); // the failed copy zeroed the first three
    EXPECT_EQ(MoveBuffer(destination, 2, source, 6, 3), 1);
    // Clearing 5 bytes of a 4-byte buffer fails, while clearing exactly 4 succeeds and zeroes the
    // last byte.
    EXPECT_EQ(ClearBuffer(destination, 4, 5), 1);
    EXPECT_EQ(ClearBuffer(destination, 4, 4), 0);
    EXPECT_EQ(destination[3], 0);
}

} // namespace
