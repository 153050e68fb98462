#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 58: waits before the next queued event. Raised on each machine, never sent; its values
// are plain fields.
class WaitEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventWait;

    // waitTime: seconds to wait.
    explicit WaitEvent(float waitTime);

    float GetWaitTime() const { return m_waitTime; }

private:
    float m_waitTime;
};
