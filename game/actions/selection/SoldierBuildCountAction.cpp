#include "game/actions/selection/SoldierBuildCountAction.h"

#include "game/actions/selection/CountSounds.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

void SoldierBuildCountAction::Start()
{
    if (!TryAcquireExclusive() && !HasParent())
        return;
    SetStarted(true);
}

void SoldierBuildCountAction::Update()
{
    GameContext& context = *GetContext();
    const uint32_t playerIndex = static_cast<uint32_t>(m_event.GetPlayerId());
    Player* player = m_event.GetPlayerId() >= 0 ? context.GetMatch()->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr)
    {
        Finish();
        return;
    }
    const uint32_t before = player->GetSoldiersToBuildClamped();
    player->SetSoldierBuildRequest(RequestedCount(m_event.GetNumSoldiersToBuild()));
    ClampSoldierRequest(context, playerIndex);
    const uint32_t after = player->GetSoldiersToBuildClamped();
    if (m_event.MustPlaySound())
        PlayCountChangeSound(*m_services.audio, before, after, m_event.SingleUnitBuild(),
                             m_event.GetNumSoldiersToBuild());
    if (player->IsLocal() && player->HasFocusTile())
    {
        m_services.hud->SetBuildWalkerIndicatorTile(player->GetFocusTile()->GetIndex());
        m_services.hud->SetBuildWalkerIndicatorAmount(static_cast<int32_t>(after));
        m_services.hud->SetBuildWalkerIndicatorVisible(true);
    }
    Finish();
}
