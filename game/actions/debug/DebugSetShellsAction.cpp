/*
 * Once the action holds the exclusive slot, writes the event's active and total shell counts to a
 * tile that has a cannon, then mirrors the two values on the tile's HUD.
 */
#include "game/actions/debug/DebugSetShellsAction.h"

#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugSetShellsAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    const MapGrid* grid = GetContext()->GetMatch()->GetMapGrid();
    Tile* tile = grid != nullptr ? grid->TileByIndex(m_event.GetTile()) : nullptr;
    if (tile == nullptr || !tile->HasCannon())
    {
        Finish();
        return;
    }
    const uint32_t active = m_event.GetActiveShells();
    const uint32_t total = m_event.GetTotalShells();
    // Example: with 4 of 4 shells, asking 5 of 6 raises the total first; asking 1 of 2 lowers the
    // active count first. Either way the active count never sits above the total.
    if (total > tile->GetTotalShells())
    {
        tile->SetTotalShells(total);
        tile->SetActiveShells(active);
    }
    else
    {
        tile->SetActiveShells(active);
        tile->SetTotalShells(total);
    }
    // The HUD is given the event's values, not values read back from the tile.
    m_services.hud->SetTileActiveShells(tile->GetIndex(), static_cast<int32_t>(active));
    m_services.hud->SetTileTotalShells(tile->GetIndex(), static_cast<int32_t>(total));
    Finish();
}
