#pragma once

#include "game/match/events/ActionFactory.h"

// NullActionFactory: the factory in use while no presentation has installed
// its own (a headless match). It makes no action for any event, so a caller
// must treat an empty action as "nothing to present".
class NullActionFactory : public ActionFactory
{
public:
    OwnerPtr<Action> Create(const GameEvent&) override { return {}; }
};
