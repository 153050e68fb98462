/*
 * Keeps per-tile night flags as one bit mask per tile index and answers tile presence from the
 * current match's board.
 */
#include "game/worldview/TileNightFlags.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

bool TileNightFlags::IsTilePresent(uint32_t tile) const
{
    const MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    // A missing match or grid, or an index at or past width times height, counts as absent.
    if (grid == nullptr || tile >= grid->GetWidth() * grid->GetHeight())
        return false;
    const Tile* found = grid->TileByIndex(tile);
    return found != nullptr && found->GetState() == kTileStatePresent;
}

bool TileNightFlags::IsNightOn(EmissiveList list, uint32_t tile) const
{
    // A tile that was never set reads as off. List n tests bit n, so list 2 tests mask 4.
    return tile < m_flags.Size() && (m_flags[tile] & (1u << static_cast<uint32_t>(list))) != 0;
}

void TileNightFlags::SetNight(EmissiveList list, uint32_t tile, bool on)
{
    // Growing fills the new bytes with zero: setting tile 5 on an empty store makes six bytes and
    // then sets a bit in the last one.
    if (tile >= m_flags.Size())
    {
        const size_t old = m_flags.Size();
        m_flags.Resize(tile + 1);
        for (size_t i = old; i < m_flags.Size(); ++i)
            m_flags[i] = 0;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<uint32_t>(list));
    // Clearing touches only this list's bit and leaves the other lists' flags alone.
    m_flags[tile] = static_cast<uint8_t>(on ? (m_flags[tile] | bit) : (m_flags[tile] & ~bit));
}
