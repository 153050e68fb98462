/*
 * Holds the steps shared by the build-count kinds. Subclasses supply the event's request, the
 * clamped count, the setter and the indicator. Update reads the clamped count before and after
 * setting it, and the sound and HUD depend on that difference.
 */
#include "game/actions/selection/BuildCountAction.h"

#include "game/actions/selection/CountSounds.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void BuildCountAction::Start()
{
    // TryAcquireExclusive is called first even for a child; a child goes on when it fails, and an
    // action without a parent waits.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    SetStarted(true);
}

void BuildCountAction::Update()
{
    GameContext& context = *GetContext();
    const Request request = GetRequest();
    const uint32_t playerIndex = static_cast<uint32_t>(request.player);
    // A negative player index is never cast to an index and used; it ends the action.
    Player* player = request.player >= 0 ? context.GetMatch()->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr)
    {
        Finish();
        return;
    }
    // Both counts are read after clamping. For example, asking 9 when the tile allows 4, with 4
    // already set, gives before == after, so no sound plays.
    const uint32_t before = GetClampedCount(*player);
    SetRequest(context, playerIndex, RequestedCount(request.count));
    const uint32_t after = GetClampedCount(*player);
    if (request.playSound)
        PlayCountChangeSound(*m_services.audio, before, after, request.single, request.count);
    // The indicator shows the clamped count, not the requested one.
    if (player->IsLocal() && player->HasFocusTile())
        ShowIndicator(*m_services.hud, player->GetFocusTile()->GetIndex(), static_cast<int32_t>(after));
    Finish();
}
