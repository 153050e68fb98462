/*
 * Supplies BuildCountAction with the soldier-specific hooks: the request read from the event, the
 * player's clamped soldier count, storing and then clamping a new soldier request, and the HUD's
 * walker build indicator.
 */
#include "game/actions/selection/SoldierBuildCountAction.h"

#include "game/actions/services/ActionHud.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

BuildCountAction::Request SoldierBuildCountAction::GetRequest() const
{
    return {m_event.GetPlayerId(), m_event.GetNumSoldiersToBuild(), m_event.SingleUnitBuild(),
            m_event.MustPlaySound()};
}

uint32_t SoldierBuildCountAction::GetClampedCount(const Player& player) const
{
    return player.GetSoldiersToBuildClamped();
}

void SoldierBuildCountAction::SetRequest(GameContext& context, uint32_t player, uint32_t count) const
{
    // The raw count is stored first and ClampSoldierRequest then runs for the same player; player
    // must index an existing player, since GetPlayer's result is used without a check.
    context.GetMatch()->GetPlayer(player)->SetSoldierBuildRequest(count);
    ClampSoldierRequest(context, player);
}

void SoldierBuildCountAction::ShowIndicator(ActionHud& hud, uint32_t tile, int32_t amount) const
{
    hud.SetBuildWalkerIndicatorTile(tile);
    hud.SetBuildWalkerIndicatorAmount(amount);
    // The indicator is made visible only after its tile and amount are set.
    hud.SetBuildWalkerIndicatorVisible(true);
}
