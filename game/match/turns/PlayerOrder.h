#pragma once

#include <cstdint>

class ByteReader;
class ByteVector;

// PlayerOrder: the player index of the i-th occupied slot of a game room, for
// i below count. Levels and the campaign play the identity order; rooms
// shuffle it. Byte form: u32 count, then count u32 entries.
struct PlayerOrder
{
    static constexpr uint32_t kMaxEntries = 4;

    uint32_t count = 0;
    uint32_t entries[kMaxEntries] = {0, 1, 2, 3};

    // The identity order of count entries.
    static PlayerOrder Identity(uint32_t count)
    {
        PlayerOrder order;
        order.count = count < kMaxEntries ? count : kMaxEntries;
        return order;
    }

    // The identity order of count entries, shuffled (Shuffle).
    static PlayerOrder Shuffled(uint32_t count);

    uint32_t Get(uint32_t position) const { return position < count ? entries[position] : 0; }

    // count times: exchange entry 0 with an entry drawn from the process-wide
    // random generator (RandomInt over 0 to count - 1). Peers that seeded the
    // generator alike draw the same order.
    void Shuffle();

    void Write(ByteVector& bytes) const;
    // Reads the byte form. A short form, a count above kMaxEntries or entries
    // that are not a permutation of 0 to count - 1 fail and change nothing.
    bool Read(ByteReader& reader);
};
