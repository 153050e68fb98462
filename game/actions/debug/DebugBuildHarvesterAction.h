#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugBuildHarvesterEvent.h"

// The developer adds an active harvester to a tile.
class DebugBuildHarvesterAction final : public DebugTileEditAction
{
public:
    explicit DebugBuildHarvesterAction(const DebugBuildHarvesterEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kAddHarvester)
    {
    }
};
