/*
 * Start claims the turn. The first Update looks up the player and the tile, replaces his move
 * source with the event's tile or null, refreshes the build highlight of the new source and the
 * former one, and finishes.
 */
#include "game/actions/selection/SelectTargetAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/play/WorldView.h"

void SelectTargetAction::Start()
{
    if (SecureSelectionTurn(*this))
        SetStarted(true);
}

void SelectTargetAction::Update()
{
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_event.GetPlayerId());
    Tile* target = m_event.SelectTarget() ? FindEventTile(context, m_event.GetTargetTileId()) : nullptr;
    // An unknown player, or a selected tile off the board, finishes the action with nothing
    // changed.
    if (player == nullptr || (m_event.SelectTarget() && target == nullptr))
    {
        Finish();
        return;
    }
    WorldView& view = GetWorldViewOf(context);
    // The former source is read before the set, so its highlight can be refreshed once it is no
    // longer the source.
    Tile* former = player->GetMoveSource();
    player->SetMoveSource(target);
    if (target != nullptr)
        view.RefreshBuildHighlight(*target);
    if (former != nullptr)
        view.RefreshBuildHighlight(*former);
    Finish();
}
