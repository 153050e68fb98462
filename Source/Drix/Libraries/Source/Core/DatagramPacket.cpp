/*
 * Owns a packet's bytes in a Vector and keeps the length beside it. Copies go through the
 * pointer-and-length constructor, and moves hand the Vector over.
 */
#include "Core/DatagramPacket.h"

#include <cstring>
#include <utility>

DatagramPacket::DatagramPacket(uint32_t length) : m_length(length)
{
    m_bytes.Resize(length); // zeroes; no storage for length 0
}

DatagramPacket::DatagramPacket(const uint8_t* bytes, uint32_t length) : DatagramPacket(length)
{
    // Skipped for length 0, where the buffer is null.
    if (length)
        std::memcpy(m_bytes.Data(), bytes, length);
}

DatagramPacket::DatagramPacket(const DatagramPacket& other) : DatagramPacket(other.Data(), other.Length()) {}

DatagramPacket& DatagramPacket::operator=(const DatagramPacket& other)
{
    // Copy assignment builds a copy and then move-assigns it, with a guard against
    // self-assignment.
    if (this != &other)
        *this = DatagramPacket(other);
    return *this;
}

DatagramPacket::DatagramPacket(DatagramPacket&& other) noexcept
    : m_bytes(static_cast<Vector<uint8_t>&&>(other.m_bytes)), m_length(std::exchange(other.m_length, 0))
{
}

DatagramPacket& DatagramPacket::operator=(DatagramPacket&& other) noexcept
{
    m_bytes = static_cast<Vector<uint8_t>&&>(other.m_bytes);
    m_length = std::exchange(other.m_length, 0);
    return *this;
}
