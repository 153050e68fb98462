/*
 * Tests two datagram transforms. PacketChecksum::Append adds a 4-byte CRC-32 trailer, and Verify
 * checks it and, on success, removes it from the packet. PacketScrambler encodes and decodes with
 * two keys and a running state that advances with each byte, so a sender and receiver built with
 * the same keys must process the same bytes in the same order. The helpers convert between byte
 * vectors and DatagramPackets.
 */
#include "Core/PacketChecksum.h"
#include "Core/PacketScrambler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

DatagramPacket MakePacket(const std::vector<uint8_t>& bytes)
{
    // The length is narrowed to the packet's 32-bit length type.
    return DatagramPacket(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

std::vector<uint8_t> BytesOf(const DatagramPacket& packet)
{
    return std::vector<uint8_t>(packet.Data(), packet.Data() + packet.Length());
}

TEST(PacketChecksum, AppendsTheCrcLeastSignificantFirst)
{
    // An empty packet gets the CRC of no bytes, which is 0, as four zero bytes.
    DatagramPacket empty = PacketChecksum::Append(DatagramPacket());
    EXPECT_EQ(BytesOf(empty), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_TRUE(PacketChecksum::Verify(empty));
    // A successful Verify removes the trailer, leaving the packet empty with null data.
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_EQ(empty.Data(), nullptr);

    const std::vector<uint8_t> text = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    DatagramPacket sealed = PacketChecksum::Append(MakePacket(text));
    std::vector<uint8_t> expected = text;
    // The trailer is the check value 0xCBF43926, least significant byte first.
    expected.insert(expected.end(), {0x26, 0x39, 0xF4, 0xCB});
    EXPECT_EQ(BytesOf(sealed), expected);
    EXPECT_TRUE(PacketChecksum::Verify(sealed));
    // After the successful Verify only the original nine bytes remain.
    EXPECT_EQ(BytesOf(sealed), text);
}

TEST(PacketChecksum, RejectsDamagedAndShortPackets)
{
    DatagramPacket shortPacket = MakePacket({1, 2, 3});
    // A packet shorter than a trailer fails and keeps its length.
    EXPECT_FALSE(PacketChecksum::Verify(shortPacket));
    EXPECT_EQ(shortPacket.Length(), 3u);

    const DatagramPacket sealed = PacketChecksum::Append(MakePacket({10, 20, 30, 40, 50}));
    for (uint32_t i = 0; i < sealed.Length(); ++i)
    {
        // Flipping one bit in any byte, trailer included, makes Verify fail, and a failed Verify
        // leaves the length unchanged.
        DatagramPacket damaged = sealed;
        damaged.Data()[i] ^= 0x10;
        EXPECT_FALSE(PacketChecksum::Verify(damaged)) << "byte " << i;
        EXPECT_EQ(damaged.Length(), sealed.Length());
    }
    // Dropping the last trailer byte also fails.
    DatagramPacket truncated(sealed.Data(), sealed.Length() - 1);
    EXPECT_FALSE(PacketChecksum::Verify(truncated));
}

TEST(PacketScrambler, GoldenVectors)
{
    PacketScrambler oneByte(1, 0x12345678);
    // One step of each pass: 0x41 ^ 5 ^ 125.
    EXPECT_EQ(BytesOf(oneByte.Encode(MakePacket({0x41}))), (std::vector<uint8_t>{0x39}));

    PacketScrambler scrambler(0xBEEF, 0xCAFEF00D);
    const std::string plain = "Vantorr packet 01";
    const DatagramPacket encoded =
        scrambler.Encode(MakePacket(std::vector<uint8_t>(plain.begin(), plain.end())));
    // These fixed bytes fix the exact encoding, so any change to the scrambling shows up here.
    const std::vector<uint8_t> expected = {0x34, 0xd8, 0xec, 0xce, 0x7a, 0x4e, 0x8c, 0x7c, 0x30,
                                           0x45, 0x09, 0x17, 0xa6, 0x51, 0x66, 0xc9, 0x7a};
    EXPECT_EQ(BytesOf(encoded), expected);
    // Empty packets pass through both directions as empty.
    EXPECT_EQ(scrambler.Encode(DatagramPacket()).Length(), 0u);
    EXPECT_EQ(scrambler.Decode(DatagramPacket()).Length(), 0u);
}

TEST(PacketScrambler, RoundTripsEveryLengthWithRandomKeys)
{
    std::mt19937 generator(77);
    std::uniform_int_distribution<uint32_t> word;
    for (uint32_t length = 0; length <= 1500; ++length)
    {
        const auto firstKey = static_cast<uint16_t>(word(generator));
        const uint32_t secondKey = word(generator);
        std::vector<uint8_t> bytes(length);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(word(generator));
        const DatagramPacket plain = MakePacket(bytes);

        // Separate instances with the same keys start from the same state, so the receiver can
        // undo the sender.
        PacketScrambler sender(firstKey, secondKey);
        PacketScrambler receiver(firstKey, secondKey);
        const DatagramPacket encoded = sender.Encode(plain);
        // Encoding keeps the length.
        ASSERT_EQ(encoded.Length(), length);
        ASSERT_EQ(BytesOf(receiver.Decode(encoded)), bytes) << "length " << length;
        if (length >= 8)
        {
            // Only from 8 bytes up is the output required to differ from the input; a very short
            // output could match its input by chance.
            ASSERT_NE(BytesOf(encoded), bytes) << "length " << length;
        }
    }
}

TEST(PacketScrambler, ByteFormsShareTheRunningState)
{
    // The running state starts at 0, and the single-byte forms advance it just as the packet forms
    // do, so both sides end in the same state.
    PacketScrambler sender(3, 4);
    PacketScrambler receiver(3, 4);
    EXPECT_EQ(sender.GetRunningState(), 0u);
    const uint8_t message[] = {9, 0, 255, 17};
    for (uint8_t b : message)
        EXPECT_EQ(receiver.DecodeByte(sender.EncodeByte(b)), b);
    EXPECT_EQ(sender.GetRunningState(), receiver.GetRunningState());
}

} // namespace
