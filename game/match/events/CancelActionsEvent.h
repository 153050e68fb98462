#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 35: removes the range highlights and the target list. Archived keys after "event_type": no
// keys of its own.
class CancelActionsEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(CancelActionsEvent)

public:
    static constexpr int32_t kType = kEventCancelActions;

    CancelActionsEvent();
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit CancelActionsEvent(ByteReader& reader);

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();
};
