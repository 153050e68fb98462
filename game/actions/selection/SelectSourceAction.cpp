/*
 * Start claims the turn, looks up the player and the tile by checked index, plays the look's
 * sound, makes the tile both the move source and the move target, queues a RangeInfoEvent under
 * this action's id and highlights the tile. Update then only waits for that child to leave the
 * queue.
 */
#include "game/actions/selection/SelectSourceAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/play/WorldView.h"

void SelectSourceAction::Start()
{
    if (!SecureSelectionTurn(*this))
        return;
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_playerId);
    Tile* source = FindEventTile(context, m_sourceTile);
    if (player == nullptr || source == nullptr)
    {
        Finish();
        return;
    }
    PlayInterfaceSound(*m_services.audio, m_look.sound);
    player->SetMoveSource(source);
    player->SetMoveTarget(source);
    m_child = GetSequencer()->Enqueue(
        SharedPtr<GameEvent>(new RangeInfoEvent(m_playerId, m_sourceTile, m_look.rangeKind)), GetId());
    GetWorldViewOf(context).ShowBuildHighlight(*source, m_look.highlight);
    SetStarted(true);
}

void SelectSourceAction::Update()
{
    // m_child is 0 when the sequencer could make no action for the RangeInfoEvent, so the action
    // then finishes on its first update.
    if (m_child == 0 || GetSequencer()->IsGone(m_child))
        Finish();
}
