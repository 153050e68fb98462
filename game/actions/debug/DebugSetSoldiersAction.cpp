/*
 * Once the action holds the exclusive slot, writes the event's active and total soldier counts to
 * the tile. It mirrors them on the HUD and refreshes the tile's walker model.
 */
#include "game/actions/debug/DebugSetSoldiersAction.h"

#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugSetSoldiersAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    const MapGrid* grid = GetContext()->GetMatch()->GetMapGrid();
    Tile* tile = grid != nullptr ? grid->TileByIndex(m_event.GetTile()) : nullptr;
    if (tile == nullptr || false)
    {
        Finish();
        return;
    }
    const uint32_t active = m_event.GetActiveSoldiers();
    const uint32_t total = m_event.GetTotalSoldiers();
    // Example: with 3 of 3 soldiers, asking 2 of 5 raises the total to 5 before setting 2 active;
    // asking 1 of 2 sets 1 active before lowering the total. This keeps the active count within
    // the total.
    if (total > tile->GetTotalSoldiers())
    {
        tile->SetTotalSoldiers(total);
        tile->SetActiveSoldiers(active);
    }
    else
    {
        tile->SetActiveSoldiers(active);
        tile->SetTotalSoldiers(total);
    }
    m_services.hud->SetTileActiveSoldiers(tile->GetIndex(), static_cast<int32_t>(active));
    m_services.hud->SetTileTotalSoldiers(tile->GetIndex(), static_cast<int32_t>(total));
    // The walker model follows the new counts, so this runs after both setters.
    GetWorldViewOf(*GetContext()).UpdateWalkerModel(*tile);
    Finish();
}
