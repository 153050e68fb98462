#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/events/Action.h"

class GameEvent;

// ActionFactory: makes the action that presents a game event, so that the
// action presentation, which sits above the match model, builds its actions
// without the match including it. An implementation dispatches on the event's
// type id (the table of event types lists every id and the class it belongs
// to) and may cast the event to that class. The application installs the real
// factory at start-up; until then the null factory answers.
class ActionFactory
{
public:
    virtual ~ActionFactory() = default;

    // The action presenting event; empty when there is nothing to present.
    virtual OwnerPtr<Action> Create(const GameEvent& event) = 0;
};

// The installed factory (the null factory when none is installed).
ActionFactory& GetActionFactory();

// Installs factory (not owned; it must outlive its installation); null
// installs the null factory again. Returns the factory installed before.
ActionFactory* SetActionFactory(ActionFactory* factory);
