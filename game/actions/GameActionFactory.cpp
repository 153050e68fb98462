#include "game/actions/GameActionFactory.h"

#include "game/actions/PassAction.h"

OwnerPtr<Action> GameActionFactory::Create(const GameEvent& event)
{
    return CreateSequenced(event, ActionKind::kOwn);
}

OwnerPtr<SequencedAction> GameActionFactory::CreateSequenced(const GameEvent&, ActionKind)
{
    return OwnerPtr<SequencedAction>(new PassAction());
}
