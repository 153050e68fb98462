#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 12: controls the turn timer from the developer menu. Raised on each machine, never sent; its
// values are plain fields.
class TurnTimerControlEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventTurnTimerControl;

    // command: 0 lets the turn timer run, 1 pauses it, 2 restarts it with the match's turn time.
    explicit TurnTimerControlEvent(int32_t command);

    int32_t GetCommand() const { return m_command; }

private:
    int32_t m_command;
};
