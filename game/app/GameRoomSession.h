#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/turns/RoomSettings.h"
#include "game/ui/RoomQueueSession.h"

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
// the application drives it and the queue overlay hears it. The online
// subsystem implements it.
class GameRoomSession : public RoomQueueSession
{
public:
    virtual void Update(float dt) = 0;
};

// Stands in until online play exists: no queue starts, no match starts, and
// its signals never fire, so the queue overlay stays hidden.
class NullGameRoomSession final : public GameRoomSession
{
public:
    void Update(float) override {}
    Signal<RoomQueueListener>& GetQueueSignals() override { return m_signals; }
    bool IsInRoom() const override { return false; }
    bool IsRoomFull() const override { return false; }
    uint32_t CountUsedSlots() const override { return 0; }
    uint32_t CountMembers() const override { return 0; }
    bool IsSlotReady(uint32_t) const override { return false; }
    uint32_t GetMap() const override { return 0; }
    uint32_t GetReadySecondsLeft() const override { return 0; }
    void SetReady(bool) override {}
    void LeaveQueue() override {}

private:
    Signal<RoomQueueListener> m_signals;
};
