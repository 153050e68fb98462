#include "game/match/events/ScriptedTurnEvent.h"

#include "game/match/events/ActionFactory.h"

ScriptedTurnEvent::ScriptedTurnEvent(const SharedPtr<ScriptedCommandList>& commands)
    : GameEvent(kType), m_commands(commands)
{
}

OwnerPtr<Action> ScriptedTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
