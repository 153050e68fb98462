/*
 * Answers how many walkers a scripted turn may move or build, working from a scratch copy of each
 * tile's active and total walkers. The constructor copies these counts from the grid by tile
 * index. MovableSoldiers then reads only the copied records, so moves already planned are counted.
 * BuildableSoldiers mixes a record with live tile, player and rule values. Room keeps every limit
 * subtraction at zero or above.
 */
#include "game/progress/tutorial/SoldierTable.h"

#include <algorithm>
#include <cstdint>

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
// a - b, 0 when b is larger: a count over its limit leaves no room rather
// than wrapping to a huge one.
uint32_t Room(int64_t limit, int64_t used)
{
    // For example, Room(16, 12) = 4 and Room(16, 20) = 0 rather than a wrapped value.
    return limit > used ? static_cast<uint32_t>(limit - used) : 0;
}
} // namespace

SoldierTable::SoldierTable(const MapGrid& grid)
{
    m_records.Resize(grid.GetTileCount());
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        m_records[i].movable = tile.GetActiveSoldiers();
        m_records[i].total = tile.GetTotalSoldiers();
    }
}

uint32_t SoldierTable::MovableSoldiers(uint32_t player, const Tile& source, const Tile& target) const
{
    if (!IsOwnedBy(source, player) || &target == &source || !IsPresent(target))
        return 0;
    // The source count comes from the table, not the tile, so walkers already planned away this
    // turn are excluded.
    const uint32_t movable = m_records[source.GetIndex()].movable;
    if (IsOwnedBy(target, player))
        return std::min(movable, Room(kMoveLimit, m_records[target.GetIndex()].total));
    // Onto an unowned or enemy tile there is no room cap; every movable walker may go.
    return movable;
}

uint32_t SoldierTable::BuildableSoldiers(const Player& player, const Tile& tile) const
{
    if (!IsOwnedBy(tile, static_cast<uint32_t>(player.GetId())) || !IsPresent(tile) || !tile.HasBarrack() ||
        !tile.IsBarrackActive())
        return 0;
    const int32_t price = SoldierProperties::GetSoldierPrice();
    // Free walkers are limited by the other two bounds only.
    const uint32_t affordable =
        price > 0 ? static_cast<uint32_t>(std::max(player.GetCredits(), 0) / price) : UINT32_MAX;
    const uint32_t room = Room(TileProperties::GetMaximumSoldiers(), m_records[tile.GetIndex()].total);
    const uint32_t thisTurn =
        Room(BarrackProperties::GetMaximumSoldiersInTurn(), tile.GetSoldiersBuiltThisTurn());
    return std::min({room, affordable, thisTurn});
}
