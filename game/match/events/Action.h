#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/SharedPtr.h"

class GameEvent;

// Action: the base of the presentations that play game events over time and
// apply their effects (made by GameEvent::CreateAction, owned by the sequencer
// entry that holds the event). The action presentation implements it; the
// match model sees only what it asks of an action.
class Action
{
public:
    virtual ~Action() = default;

    // The event of the nearest action up this action's chain of parent actions
    // in its sequencer whose event type is one of types[0 .. count - 1]; empty
    // when there is none.
    virtual SharedPtr<GameEvent> FindAncestorEvent(const int32_t* types, size_t count) const = 0;

    // When this action runs under a computer player's turn action, queues
    // event as a child of that turn action (which records it) and returns
    // true; otherwise queues nothing and returns false.
    virtual bool AddChildToComputerTurn(const SharedPtr<GameEvent>& /*event*/) { return false; }
};
