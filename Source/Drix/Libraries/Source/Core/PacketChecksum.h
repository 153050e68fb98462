#pragma once

#include "Core/DatagramPacket.h"

// The CRC-32 trailer that stored and sent records carry: the checksum of the
// bytes before it, least significant byte first.
class PacketChecksum
{
public:
    // A copy of the packet followed by its 4-byte checksum.
    static DatagramPacket Append(const DatagramPacket& packet);

    // When the packet ends in the checksum of the bytes before it, strips the
    // trailer and returns true; otherwise (also for fewer than 4 bytes) leaves
    // the packet as it is and returns false.
    static bool Verify(DatagramPacket& packet);
};
