/*
 * Runs the turn-start harvest of all the current player's active harvesters, one child per
 * harvester. It owns the tile sounds that those children reach as their chain origin, and it keeps
 * the turn's list of claimed tiles. Start sets the highlight lock of present tiles to false. Once
 * all children have completed or gone, Update clears the claims, notifies the listener and sets
 * the lock to true. The action finishes once every child is gone.
 */
#include "game/actions/board/AutoHarvestAllAction.h"

#include "game/actions/services/ActionServices.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

AutoHarvestAllAction::AutoHarvestAllAction(ActionServices& services)
    : BoardAction(services), m_sounds(services.audio->CreateTileSounds())
{
}

void AutoHarvestAllAction::LockHighlights(bool locked)
{
    const MapGrid& grid = Grid();
    WorldView& view = View();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        if (const Tile* tile = grid.TileByIndex(i); tile->GetState() == kTileStatePresent)
            view.SetHighlightLock(*tile, locked);
}

void AutoHarvestAllAction::Start()
{
    if (!BeginStart())
        return;
    MatchFacade& match = Match();
    match.MarkGoneTiles();
    const Player* player = CurrentPlayer();
    GetContext()->GetListener()->OnAutoHarvestStarted(match.GetCurrentPlayer());
    if (player != nullptr && match.GetMapGrid() != nullptr)
    {
        Vector<Tile*> harvesters;
        player->CollectHarvesterTiles(Grid(), harvesters);
        // With several harvesters their harvest sound plays once, at the listener.
        m_sounds->Init(player->GetFaction(), harvesters.Size() >= 2);
        for (const Tile* tile : harvesters)
            if (tile->IsHarvesterActive())
                m_children.PushBack(EnqueueChild(new AutoHarvestEvent(tile->GetIndex())));
    }
    LockHighlights(false);
    SetStarted(true);
}

void AutoHarvestAllAction::Update()
{
    View().UpdateCameraControl(3);
    // Children find these sounds through FindTileSounds, so the shared rumble is advanced here
    // once per frame.
    m_sounds->UpdateRumble();
    if (!IsCompleted() && AllCompletedOrGone(m_children))
    {
        m_claims.Clear();
        Complete();
        GetContext()->GetListener()->OnAutoHarvestFinished(Match().GetCurrentPlayer());
        LockHighlights(true);
    }
    if (AllGone(m_children))
        Finish();
}

bool AutoHarvestAllAction::Claim(uint32_t tile)
{
    for (uint32_t claimed : m_claims)
        if (claimed == tile)
            return false;
    m_claims.PushBack(tile);
    return true;
}
