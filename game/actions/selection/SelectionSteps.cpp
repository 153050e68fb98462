/*
 * Holds helpers the selection actions share: claiming the turn, checked lookups of a player and a
 * tile from an event's signed index, an interface sound shortcut, and the HUD's move amount
 * buttons.
 */
#include "game/actions/selection/SelectionSteps.h"

#include "Core/StringId.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/actions/services/ActionAudio.h"
#include "game/actions/services/ActionHud.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

bool SecureSelectionTurn(SequencedAction& action)
{
    // The exclusive claim is tried first; a child whose claim fails still plays under its parent,
    // as with the SelectMoveTargetEvent that SoldierCountAction queues.
    return action.TryAcquireExclusive() || action.HasParent();
}

Player* FindEventPlayer(GameContext& context, int32_t playerId)
{
    MatchFacade* match = context.GetMatch();
    // A negative index is rejected before the unsigned cast, which would otherwise turn -1 into a
    // huge index.
    if (match == nullptr || playerId < 0)
        return nullptr;
    return match->GetPlayer(static_cast<uint32_t>(playerId));
}

Tile* FindEventTile(GameContext& context, int32_t tileIndex)
{
    MatchFacade* match = context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (grid == nullptr || tileIndex < 0)
        return nullptr;
    return grid->TileByIndex(static_cast<uint32_t>(tileIndex));
}

void PlayInterfaceSound(ActionAudio& audio, const char* name)
{
    audio.Play1D(StringId(name), 1.0f);
}

void UpdateMoveAmountButtons(GameContext& context, ActionHud& hud, const Tile& target)
{
    const MatchFacade& match = *context.GetMatch();
    const uint32_t current = match.GetCurrentPlayer();
    const Player* player = match.GetPlayer(current);
    if (player == nullptr)
        return;
    const uint32_t count = player->GetMoveCount();
    // With a count of 3, minus is enabled because 3 > 1, and plus asks CanMoveSoldiers whether 4
    // can go from the move source to the target; with a count of 1, minus is off.
    hud.SetMoveAmountButtons(count > 1,
                             CanMoveSoldiers(current, player->GetMoveSourceConst(), &target, count + 1));
}
