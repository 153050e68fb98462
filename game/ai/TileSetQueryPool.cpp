#include "game/ai/TileSetQueryPool.h"

#include <new>
#include <type_traits>

// Blocks are dropped without running the queries' destructors.
static_assert(std::is_trivially_destructible_v<TileSetQuery>);

TileSetQuery* TileSetQueryPool::Make(const TileSet& set, const AIWorld* world)
{
    if (m_current->used == kBlockSize)
    {
        // Default-initialised: the query bytes are written only as they are used.
        m_current->next.Reset(new Block);
        m_current = m_current->next.Get();
    }
    void* place = m_current->bytes[m_current->used++];
    return new (place) TileSetQuery(set, world);
}
