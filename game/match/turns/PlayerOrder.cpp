/*
 * Implements PlayerOrder's shuffle and its byte form. Shuffled starts from the identity order and
 * shuffles it, Write emits the count and then each entry, and Read validates a whole order on a
 * copy of the reader before committing anything.
 */
#include "game/match/turns/PlayerOrder.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Random.h"

PlayerOrder PlayerOrder::Shuffled(uint32_t count)
{
    PlayerOrder order = Identity(count);
    order.Shuffle();
    return order;
}

void PlayerOrder::Shuffle()
{
    if (count == 0)
        return;
    // Every step exchanges the first entry with a drawn one (not a
    // Fisher-Yates pass): peers must draw the same order from the same seed.
    for (uint32_t step = 0; step < count; ++step)
    {
        // Identity caps count at kMaxEntries, so j indexes entries. With count 1, j is always 0
        // and nothing changes.
        const uint32_t j = static_cast<uint32_t>(RandomInt(0, static_cast<int>(count) - 1));
        const uint32_t held = entries[0];
        entries[0] = entries[j];
        entries[j] = held;
    }
}

void PlayerOrder::Write(ByteVector& bytes) const
{
    bytes.AppendU32(count);
    for (uint32_t i = 0; i < count; ++i)
        bytes.AppendU32(entries[i]);
}

bool PlayerOrder::Read(ByteReader& reader)
{
    // Reading from a copy means a failed read leaves both the caller's reader position and this
    // order unchanged.
    ByteReader probe = reader;
    PlayerOrder read;
    if (!probe.ReadUInt32(read.count) || read.count > kMaxEntries)
        return false;
    bool used[kMaxEntries] = {};
    for (uint32_t i = 0; i < read.count; ++i)
    {
        uint32_t entry = 0;
        if (!probe.ReadUInt32(entry) || entry >= read.count || used[entry])
            return false;
        used[entry] = true;
        read.entries[i] = entry;
    }
    *this = read;
    reader = probe;
    return true;
}
