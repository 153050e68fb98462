/*
 * Builds byte records by appending: each append reserves the exact new size before pushing, and
 * integers are written low byte first.
 */
#include "Core/ByteVector.h"

#include <cstring>

ByteVector ByteVector::CopyWithCapacity(const ByteVector& source, size_t n)
{
    ByteVector copy;
    copy.m_bytes = Vector<uint8_t>::CopyWithCapacity(source.m_bytes, n);
    return copy;
}

void ByteVector::PushBack(uint8_t value)
{
    m_bytes.Reserve(m_bytes.Size() + 1);
    m_bytes.PushBack(value);
}

void ByteVector::AppendU32(uint32_t value)
{
    m_bytes.Reserve(m_bytes.Size() + 4);
    // Example: 0x11223344 appends 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.PushBack(static_cast<uint8_t>(value >> shift));
}

void ByteVector::AppendUInt64(uint64_t value)
{
    m_bytes.Reserve(m_bytes.Size() + 8);
    for (int shift = 0; shift < 64; shift += 8)
        m_bytes.PushBack(static_cast<uint8_t>(value >> shift));
}

void ByteVector::AppendBytes(const void* bytes, size_t count)
{
    // The early return keeps an empty append from resizing or calling memcpy.
    if (count == 0)
        return;
    const size_t size = m_bytes.Size();
    m_bytes.Resize(size + count);
    std::memcpy(m_bytes.Data() + size, bytes, count);
}
