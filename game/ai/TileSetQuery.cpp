/*
 * Wraps one tile set and a world pointer, and keeps per-field sums over the members once computed.
 */
#include "game/ai/TileSetQuery.h"

#include "game/ai/AIWorld.h"

TileSetQuery::TileSetQuery(const TileSet& set, const AIWorld* world) : m_set(set), m_world(world)
{
    for (int32_t& sum : m_sums)
    {
        sum = -1;
    }
}

int32_t TileSetQuery::Sum(int32_t k) const
{
    // Only fields 0..11 have cache slots, and -1 marks an unfilled one; any other k is summed
    // again on every call.
    const bool cached = k >= 0 && k < kSumSlots;
    if (cached && m_sums[k] >= 0)
    {
        return m_sums[k];
    }
    int32_t sum = 0;
    for (const int32_t tile : m_set)
    {
        sum += m_world->Tile(tile).GetField(k);
    }
    if (sum > 1000)
    {
        return -1;
    }
    if (cached)
    {
        m_sums[k] = sum;
    }
    return sum;
}
