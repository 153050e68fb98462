/*
 * Ends the current turn. Start readies the ending player's tiles, picks the next player and, when
 * the camera follows, queues a move to him as a child. With no move queued, the turn passes at
 * once; otherwise each Update waits until the move is completed or gone and then passes the turn.
 */
#include "game/actions/turns/EndTurnAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/events/TurnNoticeEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void EndTurnAction::Start()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    WorldView& view = GetWorldViewOf(context);
    const uint32_t ending = match.GetCurrentPlayer();
    match.RefreshPlayerTiles(ending);
    const uint32_t next = match.NextPlayerInTurnOrder();
    if (match.GetCameraFollow() == 0)
    {
        SharedPtr<GameEvent> move = view.MakeCameraMoveToPlayerEvent(next);
        if (move)
            m_cameraMove = GetSequencer()->Enqueue(move, GetId());
    }
    const Player* player = match.GetPlayer(ending);
    if (player != nullptr && player->IsRemote())
        GetSequencer()->Enqueue(SharedPtr<GameEvent>(new TurnNoticeEvent(ending)), 0);
    else if (player != nullptr && player->IsLocal())
        view.ClearHudIndicator();
    if (m_cameraMove != 0)
    {
        SetStarted(true);
        return;
    }
    PassTurn();
    Finish();
}

void EndTurnAction::Update()
{
    if (!GetSequencer()->IsCompletedOrGone(m_cameraMove))
        return;
    PassTurn();
    Finish();
}

void EndTurnAction::PassTurn()
{
    GameContext& context = *GetContext();
    // The match's EndTurn runs before the view drops its selection and tile highlights.
    context.GetMatch()->EndTurn();
    WorldView& view = GetWorldViewOf(context);
    view.ClearSelection();
    view.ClearTileHighlights();
}
