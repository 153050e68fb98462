/*
 * Implements the shared field codecs on BitStream: 64-bit values as two 32-bit halves, and counted
 * fields. A counted field's 16-bit count is clamped on write. On read, the count is checked
 * against the remaining bits before anything is reserved. FailStream is how a reader reports a bad
 * count: it forces the stream's own past-the-end failure.
 */
#include "game/network/messages/MessageFields.h"

#include "Core/Vector.h"

namespace
{
constexpr uint32_t kCountBits = 16;
constexpr uint32_t kMaxCount = 0xFFFF;

// A count of 70,000 is written as 65,535, and the elements after that are dropped.
uint32_t ClampCount(size_t count)
{
    return count > kMaxCount ? kMaxCount : static_cast<uint32_t>(count);
}

// Reads a count and checks that count elements of elementBits fit in what is left.
bool ReadCount(BitStream& stream, uint32_t elementBits, uint32_t& count)
{
    count = stream.ReadBits(kCountBits);
    if (stream.HasFailed())
        return false;
    // For example, 20 bits left and a count of 3 bytes needs 24 bits, so the stream is failed.
    const uint64_t needed = uint64_t{count} * elementBits;
    if (needed > stream.GetLength() - stream.GetPosition())
    {
        FailStream(stream);
        return false;
    }
    return true;
}
} // namespace

void FailStream(BitStream& stream)
{
    stream.SetPosition(stream.GetLength());
    // Reading one bit at the very end is what raises the stream's failure flag.
    stream.ReadBits(1);
}

void WriteUInt64(BitStream& stream, uint64_t value)
{
    stream.WriteBits(static_cast<uint32_t>(value), 32);
    stream.WriteBits(static_cast<uint32_t>(value >> 32), 32);
}

uint64_t ReadUInt64(BitStream& stream)
{
    const uint64_t low = stream.ReadBits(32);
    const uint64_t high = stream.ReadBits(32);
    // The low half comes first, matching the order WriteUInt64 writes them.
    return low + (high << 32);
}

void WriteByteField(BitStream& stream, const ByteVector& bytes)
{
    const uint32_t count = ClampCount(bytes.Size());
    stream.WriteBits(count, kCountBits);
    for (uint32_t i = 0; i < count; ++i)
        stream.WriteBits(bytes[i], 8);
}

ByteVector ReadByteField(BitStream& stream)
{
    ByteVector bytes;
    uint32_t count = 0;
    if (!ReadCount(stream, 8, count))
        return bytes;
    bytes.Reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        bytes.PushBack(static_cast<uint8_t>(stream.ReadBits(8)));
    return bytes;
}

void WriteWideField(BitStream& stream, const WString& text)
{
    const uint32_t count = ClampCount(text.Size());
    stream.WriteBits(count, kCountBits);
    const char16_t* units = text.CStr();
    for (uint32_t i = 0; i < count; ++i)
    {
        // Each UTF-16 unit goes out as its low byte, then its high byte.
        stream.WriteBits(units[i] & 0xFFu, 8);
        stream.WriteBits(units[i] >> 8, 8);
    }
}

WString ReadWideField(BitStream& stream)
{
    uint32_t count = 0;
    if (!ReadCount(stream, 16, count))
        return WString();
    Vector<char16_t> units;
    units.Reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t low = stream.ReadBits(8);
        const uint32_t high = stream.ReadBits(8);
        units.PushBack(static_cast<char16_t>(low | (high << 8)));
    }
    // An empty field gives a default WString rather than one built from an empty buffer.
    return count == 0 ? WString() : WString(units.Data(), count);
}

WString CutMemberName(const WString& name)
{
    constexpr size_t kMaxUnits = 64;
    if (name.Size() <= kMaxUnits)
        return name;
    size_t size = kMaxUnits;
    // When unit 63 is a high surrogate (0xD800 to 0xDBFF), its pair would be cut, so it is dropped
    // too: a 70-unit name then gives 63 units.
    if (name[size - 1] >= 0xD800 && name[size - 1] <= 0xDBFF)
        --size;
    return WString(name.CStr(), size);
}
