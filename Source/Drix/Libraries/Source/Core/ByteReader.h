#pragma once

#include <cstddef>
#include <cstdint>

class ByteVector;

// ByteReader: a cursor over bytes that somebody else keeps alive {data, cursor,
// size}. Multi-byte values are read little-endian and advance the cursor.
//
// The reader is bounded: a read that needs more bytes than remain fails, sets
// its output to 0, leaves the cursor where it was and marks the reader failed;
// it never touches memory outside the bytes. A reader of outside data can check
// HasFailed once at the end instead of after every read.
class ByteReader
{
public:
    ByteReader() = default;
    ByteReader(const uint8_t* data, size_t size);
    explicit ByteReader(const ByteVector& bytes);

    bool ReadUInt8(uint8_t& out);
    bool ReadUInt32(uint32_t& out);
    bool ReadUInt64(uint64_t& out);
    // Copies count bytes to destination; on failure nothing is copied.
    bool ReadBytes(void* destination, size_t count);
    // Moves the cursor count bytes on; fails past the end.
    bool Skip(size_t count);

    const uint8_t* Data() const { return m_data; }
    const uint8_t* Cursor() const { return m_cursor; }
    size_t Size() const { return m_size; }
    size_t Position() const { return static_cast<size_t>(m_cursor - m_data); }
    size_t Remaining() const { return m_size - Position(); }
    bool IsAtEnd() const { return Remaining() == 0; }
    bool HasFailed() const { return m_failed; }

private:
    bool Take(size_t count, const uint8_t*& bytes);
    bool ReadLittleEndian(size_t count, uint64_t& out);

    const uint8_t* m_data = nullptr; // null when there are no bytes
    const uint8_t* m_cursor = nullptr;
    size_t m_size = 0;
    bool m_failed = false;
};
