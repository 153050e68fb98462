/*
 * Ties the shared tile-edit action to a barrack removal, with the tile index taken from the event.
 */
#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugRemoveBarrackEvent.h"

// The developer removes a tile's barrack.
class DebugRemoveBarrackAction final : public DebugTileEditAction
{
public:
    explicit DebugRemoveBarrackAction(const DebugRemoveBarrackEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kRemoveBarrack)
    {
    }
};
