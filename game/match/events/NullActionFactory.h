#pragma once

#include "game/match/events/ActionFactory.h"

// NullActionFactory: the stand-in until the action presentation exists. It
// makes no action for any event, so a caller must treat an empty action as
// "nothing to present".
class NullActionFactory : public ActionFactory
{
public:
    OwnerPtr<Action> Create(const GameEvent&) override { return {}; }
};
