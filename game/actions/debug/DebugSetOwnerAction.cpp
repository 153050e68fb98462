/*
 * Gives a tile to a player after a short delay. Start only runs the timer. The first update after
 * 0.4 s checks that the tile and the player exist, sets the owner, rebuilds the visual and
 * finishes.
 */
#include "game/actions/debug/DebugSetOwnerAction.h"

#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugSetOwnerAction::Start()
{
    m_timer.SetRunning(true);
    SetStarted(true);
}

void DebugSetOwnerAction::Update()
{
    m_timer.Update();
    // The comparison is strict, so the edit waits until 0.4 s has passed.
    if (m_timer.GetElapsed() <= kSeconds)
        return;
    const MatchFacade& match = *GetContext()->GetMatch();
    const MapGrid* grid = match.GetMapGrid();
    Tile* tile = grid != nullptr ? grid->TileByIndex(m_event.GetTile()) : nullptr;
    // Whether the edit is applied or not, the action finishes on this update.
    if (tile != nullptr && match.GetPlayer(m_event.GetPlayer()) != nullptr)
    {
        tile->SetOwner(static_cast<int32_t>(m_event.GetPlayer()));
        GetWorldViewOf(*GetContext()).RebuildTile(*tile);
    }
    Finish();
}
