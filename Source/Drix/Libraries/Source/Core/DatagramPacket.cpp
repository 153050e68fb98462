#include "Core/DatagramPacket.h"

#include <cstring>
#include <utility>

DatagramPacket::DatagramPacket(uint32_t length)
    : m_bytes(length ? new uint8_t[length]() : nullptr), m_length(length)
{
}

DatagramPacket::DatagramPacket(const uint8_t* bytes, uint32_t length) : DatagramPacket(length)
{
    if (length)
        std::memcpy(m_bytes.get(), bytes, length);
}

DatagramPacket::DatagramPacket(const DatagramPacket& other) : DatagramPacket(other.Data(), other.Length()) {}

DatagramPacket& DatagramPacket::operator=(const DatagramPacket& other)
{
    if (this != &other)
        *this = DatagramPacket(other);
    return *this;
}

DatagramPacket::DatagramPacket(DatagramPacket&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_length(std::exchange(other.m_length, 0))
{
}

DatagramPacket& DatagramPacket::operator=(DatagramPacket&& other) noexcept
{
    m_bytes = std::move(other.m_bytes);
    m_length = std::exchange(other.m_length, 0);
    return *this;
}
