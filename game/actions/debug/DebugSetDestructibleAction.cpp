/*
 * Once the action holds the exclusive slot, writes the event's destructible flag to the tile. A
 * missing grid or tile still ends the action, with nothing changed.
 */
#include "game/actions/debug/DebugSetDestructibleAction.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugSetDestructibleAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    const MapGrid* grid = GetContext()->GetMatch()->GetMapGrid();
    if (Tile* tile = grid != nullptr ? grid->TileByIndex(m_event.GetTile()) : nullptr)
        tile->SetDestructible(m_event.IsDestructible());
    Finish();
}
