/*
 * Computes and shows a range once the action may run. Start takes the exclusive slot only when the
 * action has no parent, and Update does the work in one pass. A missing tile or player skips the
 * work but still finishes.
 */
#include "game/actions/selection/RangeInfoAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

void RangeInfoAction::Start()
{
    // Thanks to short-circuiting, a child never calls TryAcquireExclusive.
    if (!HasParent() && !TryAcquireExclusive())
        return;
    SetStarted(true);
}

void RangeInfoAction::Update()
{
    GameContext& context = *GetContext();
    const Tile* tile = FindEventTile(context, m_event.GetTileId());
    if (tile != nullptr && FindEventPlayer(context, m_event.GetPlayerId()) != nullptr)
    {
        const uint32_t player = static_cast<uint32_t>(m_event.GetPlayerId());
        const int32_t kind = m_event.GetRangeInfoType();
        MatchFacade& match = *context.GetMatch();
        // A kind of 0 or below is computed as kind 0, while ShowRange receives the raw kind.
        match.ComputeRangeSet(tile->GetIndex(), kind > 0 ? static_cast<uint32_t>(kind) : 0u);
        // The range set is computed for every player, but drawn only for a local one.
        if (IsLocalPlayer(match, player))
            GetWorldViewOf(context).ShowRange(tile->GetIndex(), kind, player);
    }
    Finish();
}
