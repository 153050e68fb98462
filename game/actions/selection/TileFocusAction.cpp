/*
 * Plays a TileFocusEvent entirely in Start. After claiming the turn, it stores the focus on the
 * player, places the focus indicator and refreshes build highlights, then finishes. An unknown
 * player finishes with nothing changed.
 */
#include "game/actions/selection/TileFocusAction.h"

#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void TileFocusAction::Start()
{
    // Returning here leaves the action unstarted, so its Start runs again on a later walk.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    MatchFacade& match = *GetContext()->GetMatch();
    Player* player =
        m_event.GetPlayerId() >= 0 ? match.GetPlayer(static_cast<uint32_t>(m_event.GetPlayerId())) : nullptr;
    if (player != nullptr)
    {
        WorldView& view = GetWorldViewOf(*GetContext());
        Tile* previous = player->GetFocusTile();
        Tile* tile = BoardTile(match, m_event.GetTileId());
        // A clearing focus type and a tile id off the board both clear the player's focus.
        if (m_event.GetTileFocusType() == Player::kFocusCleared || tile == nullptr)
        {
            // The indicator stays where it was.
            player->SetFocusTile(nullptr, Player::kFocusCleared);
        }
        else
        {
            player->SetFocusTile(tile, m_event.GetTileFocusType());
            view.PlaceFocusIndicator(static_cast<uint32_t>(m_event.GetPlayerId()), tile->GetLayers(), 0.0f);
            // The new tile's highlight is refreshed after the focus is stored on the player.
            view.RefreshBuildHighlight(*tile);
        }
        // The previous tile is refreshed in both branches, so a cleared focus still updates the
        // tile it left.
        if (previous != nullptr)
            view.RefreshBuildHighlight(*previous);
    }
    Finish();
}
