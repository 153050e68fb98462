#include "game/match/board/Tile.h"

#include <cassert>

Tile::Tile(uint32_t index, TilePosition position, TileState state)
    : m_state(state), m_index(index), m_position(position), m_name("n/a")
{
}

int32_t Tile::SetOwner(int32_t playerIndex)
{
    m_owner = playerIndex;
    m_owned = true;
    return playerIndex;
}

// The new record is made before the old one goes (Reset deletes the old one).
void Tile::AddBarrack()
{
    m_barrack.Reset(new BarrackState());
}

void Tile::AddHarvester()
{
    m_harvester.Reset(new HarvesterState());
}

void Tile::AddCannon()
{
    m_cannon.Reset(new CannonState());
}

// The same as emptying the tile, then taking its layers and its place away.
void Tile::Remove()
{
    ClearContents();
    m_layers = 0;
    m_state = kTileStateGone;
}

void Tile::ClearContents()
{
    m_barrack.Reset();
    m_harvester.Reset();
    m_cannon.Reset();
    m_activeSoldiers = 0;
    m_totalSoldiers = 0;
    m_owner = 0;
    m_owned = false;
}

BarrackState& Tile::Barrack() const
{
    assert(m_barrack && "the tile has no barrack");
    return *m_barrack;
}

HarvesterState& Tile::Harvester() const
{
    assert(m_harvester && "the tile has no harvester");
    return *m_harvester;
}

CannonState& Tile::Cannon() const
{
    assert(m_cannon && "the tile has no cannon");
    return *m_cannon;
}
