/*
 * Finds the automatic harvest, fire shell or manual harvest event that started a tile's collapse
 * by asking the action for its nearest ancestor of those types. It then reads the tile that event
 * acted on and passes both tiles, the event's type and the current player to the match listener.
 * Each of the three event classes keeps its tile under a different getter, so the type id picks
 * the cast.
 */
#include "game/match/turns/CollapseReport.h"

#include "game/match/events/Action.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/turns/GameContext.h"

namespace
{
constexpr int32_t kOriginTypes[] = {kEventAutoHarvest, kEventFireShell, kEventManualHarvest};
} // namespace

void ReportCollapseToListener(GameContext& context, const Action& action, uint32_t tile,
                              uint32_t currentPlayer)
{
    // The type list goes in with its length, which is the array's bytes over one element's bytes
    // (3 here). A type added to kOriginTypes also needs its own case below, or the default branch
    // returns without reporting.
    const SharedPtr<GameEvent> origin =
        action.FindAncestorEvent(kOriginTypes, sizeof kOriginTypes / sizeof kOriginTypes[0]);
    if (!origin)
        return;

    // An event's type id is fixed by its class (a read archive cannot change
    // it), so the type tells the class.
    uint32_t originTile = 0;
    switch (origin->GetEventType())
    {
    case kEventAutoHarvest:
        originTile = static_cast<const AutoHarvestEvent*>(origin.Get())->GetTile();
        break;
    case kEventFireShell:
        originTile =
            static_cast<uint32_t>(static_cast<const FireShellEvent*>(origin.Get())->GetTargetTileId());
        break;
    case kEventManualHarvest:
        originTile = static_cast<uint32_t>(static_cast<const ManualHarvestEvent*>(origin.Get())->GetTileId());
        break;
    default:
        return; // not one of the asked types
    }
    if (GameEventListener* listener = context.GetListener())
        listener->OnTileDestroyed(tile, originTile, origin->GetEventType(), currentPlayer);
}
