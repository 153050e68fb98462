/*
 * Once the selection turn is secured, sets or clears the player's fire target. Setting moves the
 * focus and its indicator to the target and highlights it. Clearing drops focus and move target.
 * The previous focus and target tiles are highlighted again afterwards.
 */
#include "game/actions/selection/SelectFireTargetAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"

namespace
{
// The same highlight value is used for the new target and for the tiles that were selected before.
constexpr uint32_t kCannonHighlight = 8;
}

void SelectFireTargetAction::Start()
{
    if (SecureSelectionTurn(*this))
        SetStarted(true);
}

void SelectFireTargetAction::Update()
{
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_event.GetPlayerId());
    // The tile is looked up only when the event selects a target; otherwise target stays null, and
    // the event clears the selection.
    Tile* target = m_event.SelectTarget() ? FindEventTile(context, m_event.GetTargetTileId()) : nullptr;
    // A target off the board changes nothing.
    if (player == nullptr || (m_event.SelectTarget() && target == nullptr))
    {
        Finish();
        return;
    }
    // Taken before any change, so the tiles that lose focus or target status can be highlighted
    // again below.
    Tile* const before[] = {player->GetFocusTile(), player->GetMoveTarget()};
    WorldView& view = GetWorldViewOf(context);
    if (target != nullptr)
    {
        player->SetMoveTarget(target);
        // Only the tile changes; the focus type the player already had is kept.
        player->SetFocusTile(target, player->GetFocusType());
        view.PlaceFocusIndicator(static_cast<uint32_t>(m_event.GetPlayerId()), target->GetLayers(), 0.0f);
        view.ShowBuildHighlight(*target, kCannonHighlight);
    }
    else
    {
        player->SetFocusTile(nullptr, Player::kFocusCleared);
        player->SetMoveTarget(nullptr);
    }
    // A tile that is both old and new, or both focus and target, is highlighted once per
    // appearance.
    for (Tile* tile : before)
        if (tile != nullptr)
            view.ShowBuildHighlight(*tile, kCannonHighlight);
    Finish();
}
