#pragma once

#include "Core/Vector.h"

#include <cstddef>
#include <cstdint>

// ByteVector: the byte buffer that archives, room data and save records are
// built in. Multi-byte values are appended little-endian (least significant
// byte first). Unlike Vector, every append grows the storage to exactly the new
// size: records are built with few appends and kept for long.
class ByteVector
{
public:
    ByteVector() = default;

    // A copy of source in storage of exactly n bytes (at least its size).
    static ByteVector CopyWithCapacity(const ByteVector& source, size_t n);

    void PushBack(uint8_t value);
    void AppendU32(uint32_t value);
    void AppendUInt64(uint64_t value);
    void AppendBytes(const void* bytes, size_t count);

    // Exact growth to n bytes when the storage is smaller.
    void Reserve(size_t n) { m_bytes.Reserve(n); }
    void Clear() { m_bytes.Clear(); }

    size_t Size() const { return m_bytes.Size(); }
    size_t Capacity() const { return m_bytes.Capacity(); }
    bool IsEmpty() const { return m_bytes.IsEmpty(); }
    uint8_t* Data() { return m_bytes.Data(); }
    const uint8_t* Data() const { return m_bytes.Data(); }
    uint8_t& operator[](size_t index) { return m_bytes[index]; }
    uint8_t operator[](size_t index) const { return m_bytes[index]; }

    const uint8_t* begin() const { return m_bytes.begin(); }
    const uint8_t* end() const { return m_bytes.end(); }

private:
    Vector<uint8_t> m_bytes;
};
