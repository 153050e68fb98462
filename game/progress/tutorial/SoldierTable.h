#pragma once

#include <cstdint>

#include "Core/Vector.h"

class MapGrid;
class Player;
class Tile;

// The walkers of one tile in a SoldierTable.
struct SoldierRecord
{
    uint32_t movable = 0;
    uint32_t total = 0;
};

// SoldierTable: a scratch copy of every tile's walkers (by tile index), made
// when a scripted opponent turn is planned. Planned moves change only the
// table, so the later commands of the same turn see the walkers already moved.
class SoldierTable
{
public:
    // The walkers a tile may gather by moves, whatever the tile rule says.
    static constexpr uint32_t kMoveLimit = 16;

    explicit SoldierTable(const MapGrid& grid);

    SoldierRecord& operator[](uint32_t tile) { return m_records[tile]; }
    const SoldierRecord& operator[](uint32_t tile) const { return m_records[tile]; }
    uint32_t Size() const { return static_cast<uint32_t>(m_records.Size()); }

    // Walkers player may move from source to target: none unless source is
    // his and target another present tile; onto his own tile as many as fit
    // under kMoveLimit, else every movable one.
    uint32_t MovableSoldiers(uint32_t player, const Tile& source, const Tile& target) const;
    // Walkers the player may build on the tile now: none unless it is his,
    // present, with an active barrack; else the least of the room on the tile,
    // what his credits pay for and what the barrack may still build this turn.
    uint32_t BuildableSoldiers(const Player& player, const Tile& tile) const;

private:
    Vector<SoldierRecord> m_records;
};
