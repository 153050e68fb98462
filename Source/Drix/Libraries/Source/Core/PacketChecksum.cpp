/*
 * Adds and checks the 4-byte CRC-32 trailer: Append copies the payload and writes its checksum
 * after it, and Verify recomputes the checksum over all but the last 4 bytes and compares them
 * byte by byte.
 */
#include "Core/PacketChecksum.h"

#include "Core/Crc32.h"

#include <cstring>

namespace
{
constexpr uint32_t kTrailerSize = 4;
}

DatagramPacket PacketChecksum::Append(const DatagramPacket& packet)
{
    const uint32_t length = packet.Length();
    DatagramPacket result(length + kTrailerSize);
    if (length)
        std::memcpy(result.Data(), packet.Data(), length);
    const uint32_t crc = Crc32::Checksum(packet.Data(), length);
    // Byte i holds bits 8i to 8i+7, so a checksum 0x11223344 is written as 44 33 22 11.
    for (uint32_t i = 0; i < kTrailerSize; ++i)
        result.Data()[length + i] = static_cast<uint8_t>(crc >> (8 * i));
    return result;
}

bool PacketChecksum::Verify(DatagramPacket& packet)
{
    if (packet.Length() < kTrailerSize)
        return false;
    const uint32_t length = packet.Length() - kTrailerSize;
    const uint32_t crc = Crc32::Checksum(packet.Data(), length);
    for (uint32_t i = 0; i < kTrailerSize; ++i)
    {
        if (packet.Data()[length + i] != static_cast<uint8_t>(crc >> (8 * i)))
            return false;
    }
    // Only a matching trailer shortens the packet to its payload; every failed check returns
    // before this line.
    packet = DatagramPacket(packet.Data(), length);
    return true;
}
