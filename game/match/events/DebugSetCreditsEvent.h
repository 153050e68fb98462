#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 50: sets a player's credits (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugSetCreditsEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugSetCredits;

    // player: the player.
    // credits: the new credits.
    DebugSetCreditsEvent(uint32_t player, int32_t credits);

    uint32_t GetPlayer() const { return m_player; }
    int32_t GetCredits() const { return m_credits; }

private:
    uint32_t m_player;
    int32_t m_credits;
};
