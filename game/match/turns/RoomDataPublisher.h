#pragma once

#include <cstdint>

class ByteVector;
struct RoomSettings;

// Where a room's data goes when it has online seats: the room's lobby form as
// the room data (with the room, from which the online side builds the room's
// search keys), a members' data blob sent to the session, and the data stored
// for one member. The online service implements it.
class RoomDataPublisher
{
public:
    virtual ~RoomDataPublisher() = default;
    virtual void SetRoomData(const RoomSettings& room, const ByteVector& lobbyForm) = 0;
    virtual void SendMemberData(const ByteVector& blob, bool wantsResult) = 0;
    virtual void SetMemberData(uint64_t userId, const ByteVector& blob) = 0;
};
