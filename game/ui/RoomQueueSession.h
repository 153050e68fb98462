#pragma once

#include <cstdint>

#include "Core/Signal.h"

// Told what the online game-room session does, in the order it happens.
class RoomQueueListener
{
public:
    virtual ~RoomQueueListener() = default;
    virtual void OnQueueStarted() = 0;
    virtual void OnRoomEntered() = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnSessionStopped() = 0;
    virtual void OnMembersChanged() = 0;
    virtual void OnSlotChanged(uint32_t slot) = 0;
    // The session's match started: the overlay has nothing more to show.
    virtual void OnMatchStarting() = 0;
};

// The online game-room session as the queue overlay sees it: seven signals
// (one listener kind; held weakly) and the room's state. The application's
// session implements it.
class RoomQueueSession
{
public:
    virtual ~RoomQueueSession() = default;
    virtual Signal<RoomQueueListener>& GetQueueSignals() = 0;
    virtual bool IsInRoom() const = 0;
    virtual bool IsRoomFull() const = 0;
    // Slots whose type is not closed, and occupied slots.
    virtual uint32_t CountUsedSlots() const = 0;
    virtual uint32_t CountMembers() const = 0;
    virtual bool IsSlotReady(uint32_t slot) const = 0;
    // The level index of the room's map.
    virtual uint32_t GetMap() const = 0;
    virtual uint32_t GetReadySecondsLeft() const = 0;
    virtual void SetReady(bool ready) = 0;
    virtual void LeaveQueue() = 0;
};
