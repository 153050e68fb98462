/*
 * Start only claims the turn. The first Update stores the event's soldier count as the move
 * request, clamps it, may play the count sound by comparing the old and new counts, and, when the
 * player has a move target, queues a SelectMoveTargetEvent for that tile under this action's id.
 * Later updates only wait for that child to leave the queue.
 */
#include "game/actions/selection/SoldierCountAction.h"

#include "game/actions/selection/CountSounds.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

void SoldierCountAction::Start()
{
    // Without the slot or a parent the action stays unstarted, and Start is tried again on a later
    // walk.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    SetStarted(true);
}

void SoldierCountAction::Update()
{
    if (!m_childQueued)
    {
        // The flag is set first, so neither the early-finish path nor a later frame ever applies
        // the request twice.
        m_childQueued = true;
        GameContext& context = *GetContext();
        const uint32_t playerIndex = static_cast<uint32_t>(m_event.GetPlayerId());
        // A negative player id is turned into no player, so it cannot reach the unsigned cast's
        // huge index.
        Player* player = m_event.GetPlayerId() >= 0 ? context.GetMatch()->GetPlayer(playerIndex) : nullptr;
        if (player == nullptr)
        {
            Finish();
            return;
        }
        // The count is read before the request changes, so the sound can compare the old count
        // with the clamped new one.
        const uint32_t before = player->GetMoveCount();
        player->SetMoveRequest(RequestedCount(m_event.GetNumSoldiersToMove()));
        ClampMoveRequest(context, playerIndex);
        if (m_event.MustPlaySound())
            PlayCountChangeSound(*m_services.audio, before, player->GetMoveCount(), m_event.SingleUnitMove(),
                                 m_event.GetNumSoldiersToMove());
        if (player->HasMoveTarget())
            m_child = GetSequencer()->Enqueue(
                SharedPtr<GameEvent>(new SelectMoveTargetEvent(
                    m_event.GetPlayerId(), static_cast<int32_t>(player->GetMoveTarget()->GetIndex()), true)),
                GetId());
    }
    // With no move target, m_child stays 0 and the action finishes in this same update; otherwise
    // it finishes on the first update after the child is erased.
    if (m_child == 0 || GetSequencer()->IsGone(m_child))
        Finish();
}
