#pragma once

#include "Core/OwnerPtr.h"
#include "game/ai/TileSet.h"
#include "game/ai/TileSetQuery.h"

#include <cstdint>

class AIWorld;

// Storage for the computed queries of one tile-set cache. A cache holds a few dozen
// queries and lives for one check, so they come from one block inside the pool
// instead of one allocation each; further blocks are added only when a cache needs
// more. Queries are plain data and go with the pool as a whole.
class TileSetQueryPool
{
public:
    TileSetQueryPool() = default;
    TileSetQueryPool(const TileSetQueryPool&) = delete;
    TileSetQueryPool& operator=(const TileSetQueryPool&) = delete;

    // A new query of `set` over `world`, valid as long as the pool.
    TileSetQuery* Make(const TileSet& set, const AIWorld* world);

private:
    static constexpr int32_t kBlockSize = 32;

    struct Block
    {
        alignas(TileSetQuery) unsigned char bytes[kBlockSize][sizeof(TileSetQuery)];
        int32_t used = 0;
        OwnerPtr<Block> next;
    };

    Block m_first;
    // The block new queries come from: m_first or the newest in its chain.
    Block* m_current = &m_first;
};
