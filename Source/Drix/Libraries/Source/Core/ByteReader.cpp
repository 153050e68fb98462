/*
 * Reads bytes and little-endian integers through one cursor, and every read passes through Take
 * before the cursor moves.
 */
#include "Core/ByteReader.h"

#include "Core/ByteVector.h"

#include <cstring>

// Members initialize in declaration order, so m_cursor starts at the already chosen m_data. Null
// data gives size 0, and size 0 gives null data.
ByteReader::ByteReader(const uint8_t* data, size_t size)
    : m_data(size > 0 ? data : nullptr), m_cursor(m_data), m_size(data != nullptr ? size : 0)
{
}

ByteReader::ByteReader(const ByteVector& bytes) : ByteReader(bytes.Data(), bytes.Size()) {}

bool ByteReader::Take(size_t count, const uint8_t*& bytes)
{
    // Comparing with Remaining, instead of forming m_cursor + count, keeps a huge count from
    // making a pointer past the end.
    if (count > Remaining())
    {
        m_failed = true;
        return false;
    }
    bytes = m_cursor;
    m_cursor += count;
    return true;
}

bool ByteReader::ReadUInt8(uint8_t& out)
{
    const uint8_t* bytes = nullptr;
    out = 0;
    if (!Take(1, bytes))
        return false;
    out = bytes[0];
    return true;
}

bool ByteReader::ReadUInt32(uint32_t& out)
{
    uint64_t value = 0;
    const bool read = ReadLittleEndian(4, value);
    out = static_cast<uint32_t>(value);
    return read;
}

bool ByteReader::ReadUInt64(uint64_t& out)
{
    return ReadLittleEndian(8, out);
}

bool ByteReader::ReadLittleEndian(size_t count, uint64_t& out)
{
    const uint8_t* bytes = nullptr;
    out = 0;
    if (!Take(count, bytes))
        return false;
    // Bytes are folded from the last down, so 01 02 03 04 gives 0x04030201.
    for (size_t i = count; i-- > 0;)
        out = (out << 8) | bytes[i];
    return true;
}

bool ByteReader::ReadBytes(void* destination, size_t count)
{
    const uint8_t* bytes = nullptr;
    if (!Take(count, bytes))
        return false;
    if (count > 0)
        std::memcpy(destination, bytes, count);
    return true;
}

bool ByteReader::Skip(size_t count)
{
    const uint8_t* bytes = nullptr;
    return Take(count, bytes);
}
