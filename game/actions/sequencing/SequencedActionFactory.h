#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/actions/sequencing/SequencedAction.h"

class GameEvent;

// Which action plays an event. Most events have one action of their own; a
// tile drop, a tile crack and a harvest drop are played differently on a tile
// of two or more layers than on a low one, so the sequencer chooses by the
// height of the event's tile when it queues them.
enum class ActionKind : uint32_t
{
    kOwn = 0,
    kTileDrop,
    kTileCollapse,
    kTileCrack,
    kSequencedCollapse,
    kHarvestDrop,
    kTileSink,
};

// The kind for an event of eventType on a tile of layers layers.
ActionKind ChooseActionKind(int32_t eventType, uint32_t layers);

// Makes the action of each queued event for the sequencers.
class SequencedActionFactory
{
public:
    virtual ~SequencedActionFactory() = default;

    // The action playing event as kind; empty when none can be made (the
    // event is then not queued).
    virtual OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) = 0;
};
