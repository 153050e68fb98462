#include "Core/ByteReader.h"

#include "Core/ByteVector.h"

#include <cstring>

ByteReader::ByteReader(const uint8_t* data, size_t size)
    : m_data(size > 0 ? data : nullptr), m_cursor(m_data), m_size(data != nullptr ? size : 0)
{
}

ByteReader::ByteReader(const ByteVector& bytes) : ByteReader(bytes.Data(), bytes.Size()) {}

bool ByteReader::Take(size_t count, const uint8_t*& bytes)
{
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
    const uint8_t* bytes = nullptr;
    out = 0;
    if (!Take(4, bytes))
        return false;
    for (int i = 3; i >= 0; --i)
        out = (out << 8) | bytes[i];
    return true;
}

bool ByteReader::ReadUInt64(uint64_t& out)
{
    const uint8_t* bytes = nullptr;
    out = 0;
    if (!Take(8, bytes))
        return false;
    for (int i = 7; i >= 0; --i)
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
