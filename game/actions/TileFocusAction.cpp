/*
 * Sets or clears a player's focus tile from a tile focus event, then finishes in the same call.
 */
#include "game/actions/TileFocusAction.h"

#include "game/actions/BoardCommandChecks.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void TileFocusAction::Start()
{
    // The exclusive try always runs first. The action returns without finishing only when that try
    // fails and it has no parent; a child goes on either way.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    MatchFacade& match = *GetContext()->GetMatch();
    Player* player =
        m_event.GetPlayerId() >= 0 ? match.GetPlayer(static_cast<uint32_t>(m_event.GetPlayerId())) : nullptr;
    if (player != nullptr)
    {
        Tile* tile = BoardTile(match, m_event.GetTileId());
        if (m_event.GetTileFocusType() == Player::kFocusCleared || tile == nullptr)
            player->SetFocusTile(nullptr, Player::kFocusCleared);
        else
            player->SetFocusTile(tile, m_event.GetTileFocusType());
    }
    Finish();
}
