#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "game/match/events/MatchMessageSender.h"

class PendingRankedResult;
class RoomEventRelay;
struct RoomSettings;

// MatchOnline: the online service as a running match uses it: the room-event
// signals, sending match messages to the peers, leaving the room, the ranked
// result stored at the start, and the member-data handling of a queued room.
// The online service implements it.
class MatchOnline : public MatchMessageSender
{
public:
    virtual RoomEventRelay& GetRoomEvents() = 0;
    // Leaves the current room.
    virtual void LeaveRoom() = 0;
    // A new pending ranked result; empty when none can be stored.
    virtual OwnerPtr<PendingRankedResult> CreatePendingRankedResult() = 0;
    // A member's changed data in a queued room, in the byte form the room's
    // session carries; on the host accepted tells whether the change stands.
    virtual void HandleMemberUpdate(RoomSettings& room, bool isHost, uint32_t localSlot, uint64_t memberId,
                                    ByteReader& data, bool& accepted) = 0;
};
