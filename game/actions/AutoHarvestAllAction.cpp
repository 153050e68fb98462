/*
 * Runs one turn-start harvest per active harvester of the current player as child actions. It
 * tells the listener when the batch starts and again once every child has completed or gone. It
 * also keeps the turn's claimed tiles, so overlapping harvests lower each tile only once. Start
 * must run before Update, and the claims are cleared on completion.
 */
#include "game/actions/AutoHarvestAllAction.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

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
        // Inactive harvesters get no child event. With none active, m_children stays empty, so the
        // first Update completes and finishes the action at once.
        for (const Tile* tile : harvesters)
            if (tile->IsHarvesterActive())
                m_children.PushBack(EnqueueChild(new AutoHarvestEvent(tile->GetIndex())));
    }
    SetStarted(true);
}

void AutoHarvestAllAction::Update()
{
    View().UpdateCameraControl(3);
    if (!IsCompleted() && AllCompletedOrGone(m_children))
    {
        m_claims.Clear();
        Complete();
        GetContext()->GetListener()->OnAutoHarvestFinished(Match().GetCurrentPlayer());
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
