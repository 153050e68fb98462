#pragma once

#include "Core/DatagramPacket.h"

#include <cstdint>

// A keyed two-pass byte scrambler for stored and sent records. Each pass runs
// a linear congruential generator whose state takes in every plain byte it has
// consumed, so a change to one byte alters everything the pass meets after it;
// the first pass runs from the last byte to the first, the second from the
// first to the last. The keys belong to the codec's users (the save storage,
// the rating files, the network) and must match on both ends.
class PacketScrambler
{
public:
    PacketScrambler(uint16_t firstKey, uint32_t secondKey);

    // Scrambles a packet into a new one of the same length.
    DatagramPacket Encode(const DatagramPacket& packet);
    // Undoes Encode with the same keys.
    DatagramPacket Decode(const DatagramPacket& packet);

    // Byte-at-a-time forms over the running state (0 at construction, then the
    // last state of the last pass of Encode or Decode).
    uint8_t EncodeByte(uint8_t plain);
    uint8_t DecodeByte(uint8_t scrambled);

    uint32_t GetRunningState() const { return m_state; }

private:
    uint32_t m_firstKey;
    uint32_t m_secondKey;
    uint32_t m_state = 0;
};
