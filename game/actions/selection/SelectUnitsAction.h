#pragma once

#include "game/actions/selection/SelectSourceAction.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/turns/RuleQueries.h"

// Selects the player's tile to move soldiers from: where they can walk or be
// flown is shown.
class SelectUnitsAction final : public SelectSourceAction
{
public:
    SelectUnitsAction(const SelectUnitsEvent& event, ActionServices& services)
        : SelectSourceAction(event.GetPlayerId(), event.GetSourceTileId(),
                             Look{"interface_unitmode_select", kRangeSoldierMove, 7}, services)
    {
    }
};
