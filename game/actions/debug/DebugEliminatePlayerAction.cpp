/*
 * Waits out the delay on its own timer, then walks every column and row of the map grid. Each tile
 * the player owns has its HUD info hidden and is stripped and rebuilt. The player is then marked
 * eliminated, and an elimination event is queued behind this action.
 */
#include "game/actions/debug/DebugEliminatePlayerAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugEliminatePlayerAction::Start()
{
    m_timer.SetRunning(true);
    SetStarted(true);
}

void DebugEliminatePlayerAction::Update()
{
    m_timer.Update();
    // The comparison is strict, so the edit runs on the first update after 0.4 s has passed.
    if (m_timer.GetElapsed() <= kSeconds)
        return;
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const uint32_t index = m_event.GetPlayer();
    Player* player = match.GetPlayer(index);
    const MapGrid* grid = match.GetMapGrid();
    // A missing player or grid ends the action with nothing changed and no elimination queued.
    if (player == nullptr || grid == nullptr)
    {
        Finish();
        return;
    }
    const int32_t owner = static_cast<int32_t>(index);
    WorldView& view = GetWorldViewOf(context);
    for (uint32_t column = 0; column < grid->GetWidth(); ++column)
    {
        for (uint32_t row = 0; row < grid->GetHeight(); ++row)
        {
            Tile* tile = grid->TileAt(TilePosition{column, row});
            if (tile == nullptr || !tile->IsOwned() || tile->GetOwner() != owner)
                continue;
            m_services.hud->SetTileInfoVisible(tile->GetIndex(), false);
            // Remove clears the tile, so its layer count is saved first and written back, with its
            // state and owner, before the visual is rebuilt.
            const uint32_t layers = tile->GetLayers();
            tile->Remove();
            tile->SetLayers(layers);
            tile->SetState(kTileStatePresent);
            tile->SetOwner(owner);
            view.RebuildTile(*tile);
        }
    }
    player->SetEliminated(true);
    // The same index is passed as both loser and winner.
    GetSequencer()->Enqueue(SharedPtr<GameEvent>(new EliminationEvent(index, index, 0)), 0);
    Finish();
}
