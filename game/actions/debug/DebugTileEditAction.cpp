/*
 * Runs one building edit on a tile. Start only runs the timer. Each later update first waits out
 * the delay, then tries for the exclusive slot; the edit applies on the first update that clears
 * both.
 */
#include "game/actions/debug/DebugTileEditAction.h"

#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

DebugTileEditAction::DebugTileEditAction(uint32_t tile, Edit edit)
    : SequencedAction(true), m_tile(tile), m_edit(edit), m_timer(CreateTimer(true))
{
}

void DebugTileEditAction::Start()
{
    m_timer.SetRunning(true);
    SetStarted(true);
}

void DebugTileEditAction::Update()
{
    m_timer.Update();
    // The timer is checked first, so the slot is not requested during the delay; once past it,
    // every update retries until the slot is free.
    if (m_timer.GetElapsed() < kSeconds || !TryAcquireExclusive())
        return;
    const MapGrid* grid = GetContext()->GetMatch()->GetMapGrid();
    Tile* tile = grid != nullptr ? grid->TileByIndex(m_tile) : nullptr;
    // A missing grid or tile skips the edit and the rebuild, but still finishes.
    if (tile != nullptr)
    {
        switch (m_edit)
        {
        case Edit::kAddBarrack:
            tile->AddBarrack();
            tile->SetBarrackActive(true);
            break;
        case Edit::kAddCannon:
            tile->AddCannon();
            tile->SetCannonActive(true);
            break;
        case Edit::kAddHarvester:
            tile->AddHarvester();
            tile->SetHarvesterActive(true);
            break;
        case Edit::kRemoveBarrack:
            tile->RemoveBarrack();
            break;
        case Edit::kRemoveCannon:
            tile->RemoveCannon();
            break;
        case Edit::kRemoveHarvester:
            tile->RemoveHarvester();
            break;
        }
        // Runs after any of the six edits, so the visual always matches the tile's new buildings.
        GetWorldViewOf(*GetContext()).RebuildTile(*tile);
    }
    Finish();
}
