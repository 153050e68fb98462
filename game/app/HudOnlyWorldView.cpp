/*
 * Steps the match HUD each frame without a scene: it sets the turn's time when limited, then
 * updates the HUD.
 */
#include "game/app/HudOnlyWorldView.h"

#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"

#include <cmath>

void HudOnlyWorldView::Update()
{
    MatchFacade* match = m_context.GetMatch();
    if (match != nullptr && m_context.GetTurnTimeType() != kTurnTimeUnlimited)
    {
        const float left = match->GetRemainingTurnTime();
        // Rounds up, so 2.1 seconds shows 3 and anything at or below zero shows 0.
        m_hud.SetTime(left > 0.0f ? static_cast<uint32_t>(std::ceil(left)) : 0u);
    }
    m_hud.Update(m_context);
}
