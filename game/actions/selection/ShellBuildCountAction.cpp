/*
 * Supplies BuildCountAction with the shell-specific hooks: the request read from the event, the
 * player's clamped shell count, storing and then clamping a new shell request, and the HUD's ammo
 * build indicator.
 */
#include "game/actions/selection/ShellBuildCountAction.h"

#include "game/actions/services/ActionHud.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

BuildCountAction::Request ShellBuildCountAction::GetRequest() const
{
    return {m_event.GetPlayerId(), m_event.GetNumShellsToBuild(), m_event.SingleShellBuild(),
            m_event.MustPlaySound()};
}

uint32_t ShellBuildCountAction::GetClampedCount(const Player& player) const
{
    return player.GetShellsToBuildClamped();
}

void ShellBuildCountAction::SetRequest(GameContext& context, uint32_t player, uint32_t count) const
{
    // The raw count is stored first and ClampShellRequest then runs for the same player; player
    // must index an existing player, since GetPlayer's result is used without a check.
    context.GetMatch()->GetPlayer(player)->SetShellBuildRequest(count);
    ClampShellRequest(context, player);
}

void ShellBuildCountAction::ShowIndicator(ActionHud& hud, uint32_t tile, int32_t amount) const
{
    hud.SetBuildAmmoIndicatorTile(tile);
    hud.SetBuildAmmoIndicatorAmount(amount);
    // The indicator is made visible only after its tile and amount are set.
    hud.SetBuildAmmoIndicatorVisible(true);
}
