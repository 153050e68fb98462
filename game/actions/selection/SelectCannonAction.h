#pragma once

#include "game/actions/selection/SelectSourceAction.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/turns/RuleQueries.h"

// Selects the player's cannon tile to fire from: the cannon ring is shown.
class SelectCannonAction final : public SelectSourceAction
{
public:
    SelectCannonAction(const SelectCannonEvent& event, ActionServices& services)
        : SelectSourceAction(event.GetPlayerId(), event.GetSourceTileId(),
                             Look{"interface_cannonmode_select", kRangeCannonRing, 8}, services)
    {
    }
};
