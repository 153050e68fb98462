/*
 * Once the selection turn is secured, clears the player's focus, move source and move target. It
 * then unlocks and refreshes the build highlights of the tiles that were source or target.
 */
#include "game/actions/selection/DeselectCannonAction.h"

#include "game/actions/selection/SelectionSteps.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/play/WorldView.h"

void DeselectCannonAction::Start()
{
    if (!SecureSelectionTurn(*this))
        return;
    GameContext& context = *GetContext();
    Player* player = FindEventPlayer(context, m_event.GetPlayerId());
    if (player != nullptr)
    {
        // Captured before the setters below clear them; afterwards the tiles could no longer be
        // reached through the player.
        Tile* const selected[] = {player->GetMoveSource(), player->GetMoveTarget()};
        player->SetFocusTile(nullptr, Player::kFocusCleared);
        player->SetMoveSource(nullptr);
        player->SetMoveTarget(nullptr);
        WorldView& view = GetWorldViewOf(context);
        for (Tile* tile : selected)
        {
            // Either slot may be empty, for example a cannon chosen with no target yet.
            if (tile == nullptr)
                continue;
            view.SetHighlightLock(*tile, true);
            view.RefreshBuildHighlight(*tile);
        }
    }
    Finish();
}
