/*
 * Clears the range highlights in the view, then the match's range set and target list, and
 * finishes in a single Start.
 */
#include "game/actions/selection/CancelActionsAction.h"

#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void CancelActionsAction::Start()
{
    // A child goes on even when it cannot take the exclusive slot.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    GameContext& context = *GetContext();
    GetWorldViewOf(context).ClearRangeHighlights();
    MatchFacade& match = *context.GetMatch();
    match.ClearRangeSet();
    match.ClearTargetList();
    Finish();
}
