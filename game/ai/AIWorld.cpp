#include "game/ai/AIWorld.h"

#include "game/ai/TileGraph.h"

#include "game/ai/TileSets.h"
AIWorld::AIWorld(const SharedPtr<TileGraph>& graph) : m_graph(graph) {}

AIWorld::~AIWorld()
{
    // The cache goes before the graph it was computed on; the graph pointer, declared
    // before the cache pointers, is destroyed after them. (Releasing it here would
    // make a new empty pointer only to destroy it.)
    DropTileSets();
}

AIWorld AIWorld::MakeDetachedCopy() const
{
    AIWorld copy(m_graph ? m_graph->Clone() : SharedPtr<TileGraph>());
    for (int32_t i = 0; i < kMaxTiles; ++i)
    {
        copy.m_tiles[i] = m_tiles[i];
    }
    for (int32_t i = 0; i < kMaxPlayerSlots; ++i)
    {
        copy.m_players[i] = m_players[i];
    }
    copy.m_activePlayer = m_activePlayer;
    copy.m_round = m_round;
    copy.m_playerCount = m_playerCount;
    copy.m_timeElapsed = m_timeElapsed;
    copy.m_behaviourSeed = m_behaviourSeed;
    return copy;
}

int32_t AIWorld::GetTileCount() const
{
    return m_graph ? m_graph->GetTileCount() : 0;
}

bool AIWorld::SetPlayer(int32_t slot, const AIPlayerSlot& player)
{
    if (slot < 0 || slot >= kMaxPlayerSlots)
    {
        return false;
    }
    m_players[slot] = player;
    if (m_playerCount < static_cast<uint32_t>(slot) + 1)
    {
        m_playerCount = static_cast<uint32_t>(slot) + 1;
    }
    return true;
}

TileSets& AIWorld::GetTileSets() const
{
    return *GetTileSetsPointer();
}

const SharedPtr<TileSets>& AIWorld::GetTileSetsPointer() const
{
    if (!m_tileSets)
    {
        // The new cache takes the empty pointer's place and the base's, which the
        // new cache now holds itself, goes with `made`; no new empty pointer is made.
        SharedPtr<TileSets> made = MakeShared<TileSets>(*this, m_tileSetsBase);
        SharedPtr<TileSets>::Swap(m_tileSets, made);
        SharedPtr<TileSets>::Swap(m_tileSetsBase, made);
    }
    return m_tileSets;
}

void AIWorld::ResetTileSets()
{
    if (!m_tileSets)
    {
        return;
    }
    if (m_tileSetsBase)
    {
        m_tileSetsBase = m_tileSets;
        m_tileSets.Release();
        return;
    }
    // The usual case: the empty base and the cache trade places, with no new empty
    // pointer made.
    SharedPtr<TileSets>::Swap(m_tileSets, m_tileSetsBase);
}

void AIWorld::DropTileSets()
{
    // Releasing a pointer makes a new empty one, which allocates; copying an empty
    // pointer does not. So the cache first trades places with an empty base, and
    // the base then takes the emptied cache pointer's value.
    if (m_tileSets && !m_tileSetsBase)
    {
        SharedPtr<TileSets>::Swap(m_tileSets, m_tileSetsBase);
    }
    if (m_tileSets)
    {
        m_tileSets.Release();
    }
    if (m_tileSetsBase)
    {
        m_tileSetsBase = m_tileSets;
    }
}

void AIWorld::Reset()
{
    ResetTileSets();
    m_playerCount = 0;
}

int32_t AIWorld::GetBehaviourHash() const
{
    // Wrapping signed arithmetic, done unsigned to stay defined.
    uint32_t h = static_cast<uint32_t>(m_behaviourSeed) + static_cast<uint32_t>(m_activePlayer);
    for (uint32_t i = 0; i < m_playerCount && i < static_cast<uint32_t>(kMaxPlayerSlots); ++i)
    {
        h = h * (static_cast<uint32_t>(m_players[i].credits) + 5u);
        // Arithmetic shift of the signed value.
        h = h + static_cast<uint32_t>(static_cast<int32_t>(h) >> 16);
    }
    return static_cast<int32_t>(h);
}

bool AIWorld::EqualsApartFromTiles(const AIWorld& other) const
{
    if (m_playerCount != other.m_playerCount || GetTileCount() != other.GetTileCount() ||
        m_activePlayer != other.m_activePlayer)
    {
        return false;
    }
    for (int32_t i = 0; i < kMaxPlayerSlots; ++i)
    {
        if (!(m_players[i] == other.m_players[i]))
        {
            return false;
        }
    }
    return true;
}

bool AIWorld::Equals(const AIWorld& other) const
{
    if (!EqualsApartFromTiles(other))
    {
        return false;
    }
    for (int32_t i = 0; i < kMaxTiles; ++i)
    {
        if (!m_tiles[i].Equals(other.m_tiles[i]))
        {
            return false;
        }
    }
    return true;
}

bool AIWorld::EqualsIgnoringActivity(const AIWorld& other) const
{
    if (!EqualsApartFromTiles(other))
    {
        return false;
    }
    for (int32_t i = 0; i < kMaxTiles; ++i)
    {
        if (!m_tiles[i].EqualsIgnoringActivity(other.m_tiles[i]))
        {
            return false;
        }
    }
    return true;
}
