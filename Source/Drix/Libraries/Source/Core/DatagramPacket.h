#pragma once

#include "Core/Vector.h"

#include <cstdint>

// The bytes of one record or datagram as the codec passes them around: an
// owned buffer and its length. The buffer is null when the length is 0.
class DatagramPacket
{
public:
    DatagramPacket() = default;
    // A packet of length bytes, all zero.
    explicit DatagramPacket(uint32_t length);
    // A copy of length bytes.
    DatagramPacket(const uint8_t* bytes, uint32_t length);

    DatagramPacket(const DatagramPacket& other);
    DatagramPacket& operator=(const DatagramPacket& other);
    DatagramPacket(DatagramPacket&& other) noexcept;
    DatagramPacket& operator=(DatagramPacket&& other) noexcept;
    ~DatagramPacket() = default;

    uint8_t* Data() { return m_bytes.Data(); }
    const uint8_t* Data() const { return m_bytes.Data(); }
    uint32_t Length() const { return m_length; }

private:
    Vector<uint8_t> m_bytes;
    uint32_t m_length = 0;
};
