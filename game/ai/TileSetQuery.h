#pragma once

#include "game/ai/TileSet.h"

#include <cstdint>

class AIWorld;

// One computed named set with cached sums of the unit fields over its members.
class TileSetQuery
{
public:
    TileSetQuery(const TileSet& set, const AIWorld* world);

    const TileSet& GetSet() const { return m_set; }
    int32_t Count() const { return m_set.Count(); }
    bool Contains(int32_t tile) const { return m_set.Contains(tile); }

    // Sum of unit field k (AiTileRecord::GetField) over the members; a sum above 1000
    // is reported as -1 and not kept.
    int32_t Sum(int32_t k) const;

private:
    static constexpr int32_t kSumSlots = 12;

    TileSet m_set;
    const AIWorld* m_world;
    mutable int32_t m_sums[kSumSlots];
};
