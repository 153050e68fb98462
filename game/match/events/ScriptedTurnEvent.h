#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/ScriptedCommandList.h"

// Match event 28: plays a tutorial opponent's scripted turn. Raised on each machine, never sent; its values
// are plain fields.
class ScriptedTurnEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventScriptedTurn;

    // commands: the tutorial script's list of opponent commands.
    explicit ScriptedTurnEvent(const SharedPtr<ScriptedCommandList>& commands);

    const SharedPtr<ScriptedCommandList>& GetCommands() const { return m_commands; }

private:
    SharedPtr<ScriptedCommandList> m_commands;
};
