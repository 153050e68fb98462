#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/turns/RoomSettings.h"

// What a game-room session hands over when an online match starts. The
// record owns the room settings.
struct MatchStartInfo
{
    uint32_t seed = 0;
    uint32_t secondSeed = 0;
    OwnerPtr<RoomSettings> room;
    uint32_t playerOrder[4] = {};
    uint32_t localSlot = 0;
    bool isHost = false;
};

// Told by the game-room session when the room's match starts; the handler
// takes the record.
class MatchStartHandler
{
public:
    virtual ~MatchStartHandler() = default;
    virtual void OnMatchStart(MatchStartInfo* info) = 0;
};

// The online game-room session (search, queue, ready timer, match start) as
// the application drives it. The online subsystem implements it.
class GameRoomSession
{
public:
    virtual ~GameRoomSession() = default;
    virtual void Update(float dt) = 0;
};

// Stands in until online play exists: no match ever starts.
class NullGameRoomSession final : public GameRoomSession
{
public:
    void Update(float) override {}
};
