/*
 * Ties the shared tile-edit action to a cannon removal, with the tile index taken from the event.
 */
#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugRemoveCannonEvent.h"

// The developer removes a tile's cannon.
class DebugRemoveCannonAction final : public DebugTileEditAction
{
public:
    explicit DebugRemoveCannonAction(const DebugRemoveCannonEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kRemoveCannon)
    {
    }
};
