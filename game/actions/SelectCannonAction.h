#pragma once

#include "game/actions/SelectSourceAction.h"
#include "game/match/events/SelectCannonEvent.h"

// Selects the player's cannon tile to fire from: the cannon ring is shown.
class SelectCannonAction final : public SelectSourceAction
{
public:
    SelectCannonAction(const SelectCannonEvent& event, ActionServices& services)
        : SelectSourceAction(event.GetPlayerId(), event.GetSourceTileId(),
                             Look{"interface_cannonmode_select", 2, 8}, services)
    {
    }
};
