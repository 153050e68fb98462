#pragma once

#include "game/actions/debug/DebugTileEditAction.h"
#include "game/match/events/DebugBuildBarrackEvent.h"

// The developer adds an active barrack to a tile.
class DebugBuildBarrackAction final : public DebugTileEditAction
{
public:
    explicit DebugBuildBarrackAction(const DebugBuildBarrackEvent& event)
        : DebugTileEditAction(event.GetTile(), Edit::kAddBarrack)
    {
    }
};
