/*
 * Ties the shared tile-edit action to a harvester removal, with the tile index taken from the
 * event.
 */
#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugRemoveHarvesterEvent.h"

// The developer removes a tile's harvester.
class DebugRemoveHarvesterAction final : public DebugTileEditAction
{
public:
    explicit DebugRemoveHarvesterAction(const DebugRemoveHarvesterEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kRemoveHarvester)
    {
    }
};
