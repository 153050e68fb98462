#pragma once

#include <cstdint>

#include "Core/HashMap.h"

// What a range query found out about one tile.
enum RangeInfo : uint32_t
{
    kRangeWalk = 0,     // a soldier can walk there
    kRangeTaxi = 1,     // a soldier gets there only by taxi
    kRangeCannon = 2,   // within the ring a cannon can fire at
    kRangeAdjacent = 3, // next to the start, or in its one-layer chain
};

// TileRangeSet: tile index -> range info, the answer of ReachableTiles and the
// match's highlighted range. Setting an index that is already there
// overwrites its value.
class TileRangeSet
{
public:
    void Set(uint32_t tile, uint32_t info) { m_entries.Insert(tile, info); }
    bool Contains(uint32_t tile) const { return m_entries.Contains(tile); }
    // The tile's value, or null when the tile is not in the set.
    const uint32_t* Find(uint32_t tile) const { return m_entries.Find(tile); }
    bool Remove(uint32_t tile) { return m_entries.Remove(tile); }
    uint32_t Count() const { return m_entries.Count(); }

    // Calls visit(tile, info) for every entry, in slot order.
    template <class Visit> void ForEach(Visit visit) const
    {
        for (uint32_t slot = 0; slot < m_entries.SlotCount(); ++slot)
        {
            if (m_entries.IsUsed(slot))
                visit(m_entries.KeyAt(slot), m_entries.ValueAt(slot));
        }
    }

private:
    HashMap<uint32_t, uint32_t> m_entries;
};
