// The receiving end of the packet codec over arbitrary bytes: unscramble,
// check and strip the CRC trailer, then read the payload as a bit stream of
// width-prefixed fields, the way a message decoder walks a message.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/BitStream.h"
#include "Core/DatagramPacket.h"
#include "Core/PacketChecksum.h"
#include "Core/PacketScrambler.h"
#include "FuzzCheck.h"

namespace
{
constexpr uint16_t kFirstKey = 0x5A17;
constexpr uint32_t kSecondKey = 0x0BADF00D;
constexpr uint32_t kWidthBits = 5;

bool SamePacket(const DatagramPacket& left, const DatagramPacket& right)
{
    return left.Length() == right.Length() &&
           (left.Length() == 0 || std::memcmp(left.Data(), right.Data(), left.Length()) == 0);
}

uint32_t BitAt(const ByteVector& bytes, uint32_t index)
{
    return (bytes[index / 8] >> (index % 8)) & 1u;
}

// Reads fields (a 5-bit width w, then w + 1 bits of value) until the stream
// ends, then the bits left over; writes everything read into echo. A read
// past the end returns 0 and leaves the position.
void ReadFields(BitStream& stream, BitStream& echo)
{
    for (;;)
    {
        const uint32_t start = stream.GetPosition();
        const uint32_t width = stream.ReadBits(kWidthBits);
        if (stream.HasFailed())
        {
            FuzzCheck(width == 0 && stream.GetPosition() == start);
            break;
        }
        echo.WriteBits(width, kWidthBits);
        const uint32_t valueStart = stream.GetPosition();
        const uint32_t value = stream.ReadBits(width + 1);
        if (stream.HasFailed())
        {
            FuzzCheck(value == 0 && stream.GetPosition() == valueStart);
            FuzzCheck(width + 1 > stream.GetLength() - valueStart);
            break;
        }
        FuzzCheck(width + 1 == 32 || (value >> (width + 1)) == 0);
        echo.WriteBits(value, width + 1);
    }
    const uint32_t left = stream.GetLength() - stream.GetPosition();
    FuzzCheck(left <= 32);
    echo.WriteBits(stream.ReadBits(left), left);
    FuzzCheck(stream.GetPosition() == stream.GetLength());
}

// The fields read and written again give back every bit of the payload.
void CheckBitStream(const DatagramPacket& payload)
{
    uint32_t bitCount = payload.Length() * 8;
    // The low bits of the first byte cut the length short, so that lengths
    // that end inside a byte are read too.
    if (payload.Length() != 0)
        bitCount -= payload.Data()[0] & 7u;
    BitStream stream(payload.Data(), bitCount);
    FuzzCheck(stream.GetLength() == bitCount && stream.GetByteCount() == (bitCount + 7) / 8);
    BitStream echo;
    ReadFields(stream, echo);
    FuzzCheck(echo.GetLength() == bitCount);
    for (uint32_t i = 0; i < bitCount; ++i)
        FuzzCheck(BitAt(echo.GetData(), i) == BitAt(stream.GetData(), i));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX / 8)
        return 0;
    const DatagramPacket received(data, static_cast<uint32_t>(size));

    PacketScrambler receiver(kFirstKey, kSecondKey);
    const DatagramPacket plain = receiver.Decode(received);
    // Scrambling what was unscrambled gives the bytes received.
    PacketScrambler sender(kFirstKey, kSecondKey);
    FuzzCheck(SamePacket(sender.Encode(plain), received));

    DatagramPacket payload = plain;
    if (PacketChecksum::Verify(payload))
        FuzzCheck(SamePacket(PacketChecksum::Append(payload), plain));
    else
        FuzzCheck(SamePacket(payload, plain));

    CheckBitStream(payload);
    return 0;
}
