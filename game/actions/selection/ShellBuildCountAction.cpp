#include "game/actions/selection/ShellBuildCountAction.h"

#include "game/actions/selection/CountSounds.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

void ShellBuildCountAction::Start()
{
    if (!TryAcquireExclusive() && !HasParent())
        return;
    SetStarted(true);
}

void ShellBuildCountAction::Update()
{
    GameContext& context = *GetContext();
    const uint32_t playerIndex = static_cast<uint32_t>(m_event.GetPlayerId());
    Player* player = m_event.GetPlayerId() >= 0 ? context.GetMatch()->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr)
    {
        Finish();
        return;
    }
    const uint32_t before = player->GetShellsToBuildClamped();
    player->SetShellBuildRequest(RequestedCount(m_event.GetNumShellsToBuild()));
    ClampShellRequest(context, playerIndex);
    const uint32_t after = player->GetShellsToBuildClamped();
    if (m_event.MustPlaySound())
        PlayCountChangeSound(*m_services.audio, before, after, m_event.SingleShellBuild(),
                             m_event.GetNumShellsToBuild());
    if (player->IsLocal() && player->HasFocusTile())
    {
        m_services.hud->SetBuildAmmoIndicatorTile(player->GetFocusTile()->GetIndex());
        m_services.hud->SetBuildAmmoIndicatorAmount(static_cast<int32_t>(after));
        m_services.hud->SetBuildAmmoIndicatorVisible(true);
    }
    Finish();
}
