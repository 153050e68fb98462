/*
 * Builds the scripted-turn event and keeps the given pointer to the tutorial script's command
 * list.
 */
#include "game/match/events/ScriptedTurnEvent.h"

ScriptedTurnEvent::ScriptedTurnEvent(const SharedPtr<ScriptedCommandList>& commands)
    : GameEvent(kType), m_commands(commands)
{
}
