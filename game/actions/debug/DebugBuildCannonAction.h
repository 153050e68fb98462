#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugBuildCannonEvent.h"

// The developer adds an active cannon to a tile.
class DebugBuildCannonAction final : public DebugTileEditAction
{
public:
    explicit DebugBuildCannonAction(const DebugBuildCannonEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kAddCannon)
    {
    }
};
