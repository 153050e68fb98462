#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 9: builds shells on a tile's cannon; the tile's owner pays. Archived keys after
// "event_type": "tile_id", "number".
class BuildShellEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(BuildShellEvent)

public:
    static constexpr int32_t kType = kEventBuildShell;

    BuildShellEvent(int32_t tileId, int32_t number);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit BuildShellEvent(ByteReader& reader);

    int32_t GetTileId() const { return m_tileId; }
    int32_t GetNumber() const { return m_number; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetTileId(int32_t value) { m_tileId = value; }
    void SetNumber(int32_t value) { m_number = value; }

    int32_t m_tileId = 0;
    int32_t m_number = 0;
};
