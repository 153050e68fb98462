/*
 * Stands in for an online game-room session in tests: every query reports an inactive, empty room
 * with zero counts, no ready slots and map 0, and every command does nothing. The only state is
 * the queue signal object, which callers can subscribe to like a real session's.
 */
#pragma once

#include "Core/Signal.h"
#include "game/online/GameRoomSession.h"

// A game-room session that never queues: no match starts and its signals
// never fire, so the queue overlay stays hidden.
class IdleGameRoomSession : public GameRoomSession
{
public:
    void Update(float) override {}
    void SetFilter(const RoomSearchFilter&) override {}
    void JoinQueueFromRoom(OwnerPtr<RoomSettings>, bool, uint32_t) override {}
    void RequeueFromRoomSettings(const RoomSettings&, uint32_t) override {}
    bool IsActive() const override { return false; }
    // Returns the member itself rather than a temporary, so listeners connected through it stay
    // connected for as long as the session lives.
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
