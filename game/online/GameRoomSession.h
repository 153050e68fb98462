#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSearchFilter.h"
#include "game/match/turns/RoomSettings.h"
#include "game/ui/RoomQueueSession.h"

// What a game-room session hands over when an online match starts: the seed
// and the word carried with it, the room as it starts (characters assigned),
// the player order, this machine's seat and whether it hosts the room.
struct MatchStartInfo
{
    uint32_t seed = 0;
    uint32_t secondSeed = 0;
    OwnerPtr<RoomSettings> room;
    PlayerOrder order;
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

// GameRoomSession: queue matchmaking as the application drives it (Update
// every frame, after the online service's), the room browser starts it and
// the queue overlay hears it. It finds or creates a queued room, waits for it
// to fill, times the ready phase and starts the match.
class GameRoomSession : public RoomQueueSession
{
public:
    virtual void Update(float dt) = 0;
    // Starts queueing with the filter at the next update (leaving any queue first).
    virtual void SetFilter(const RoomSearchFilter& filter) = 0;
    // Takes over a room the player is in already (from the game-room page, or
    // the room of a queued match whose players play again).
    virtual void JoinQueueFromRoom(OwnerPtr<RoomSettings> room, bool isHost, uint32_t localSlot) = 0;
    // Queues again after a queued match: the filter is made from the match's
    // room and this machine's slot in it (the room itself is not kept), and
    // the queue starts at the next update, leaving any queue first.
    virtual void RequeueFromRoomSettings(const RoomSettings& room, uint32_t localSlot) = 0;
    virtual bool IsActive() const = 0;
};
