#pragma once

#include <cstdint>

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"
#include "game/match/events/GameEvent.h"

// PlayerTileCommand: the base of the player commands that carry only a player
// and one tile. Each command keeps its own reflected type (parent: the base
// event's) and its own name for the tile key; its archive holds, after
// "event_type", "player_id" and then the tile key, both 32-bit integers.
class PlayerTileCommand : public GameEvent
{
public:
    int32_t GetPlayerId() const { return m_playerId; }

protected:
    PlayerTileCommand(int32_t eventType, int32_t playerId, int32_t tileId)
        : GameEvent(eventType), m_playerId(playerId), m_tileId(tileId)
    {
    }
    // For the reader constructors, which read the archive in their own body
    // (where the command's reflected type is the one in force).
    explicit PlayerTileCommand(int32_t eventType) : GameEvent(eventType) {}

    int32_t GetTileValue() const { return m_tileId; }

    // Registers "player_id" and tileKey in Command's type, in archive order.
    template <class Command> static void RegisterPlayerAndTile(const char* tileKey)
    {
        Command::StaticType()->AddProperty(new ScalarProperty<Command, int32_t>(
            MakeStringId("player_id").GetValue(), [](const Command& c) -> int32_t { return c.m_playerId; },
            [](Command& c, const int32_t& value) { c.m_playerId = value; }));
        Command::StaticType()->AddProperty(new ScalarProperty<Command, int32_t>(
            MakeStringId(tileKey).GetValue(), [](const Command& c) -> int32_t { return c.m_tileId; },
            [](Command& c, const int32_t& value) { c.m_tileId = value; }));
    }

private:
    int32_t m_playerId = 0;
    int32_t m_tileId = 0;
};
