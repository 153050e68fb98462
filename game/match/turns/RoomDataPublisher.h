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

// Stands in until online play exists: nothing is published.
class NullRoomDataPublisher final : public RoomDataPublisher
{
public:
    void SetRoomData(const RoomSettings&, const ByteVector&) override {}
    void SendMemberData(const ByteVector&, bool) override {}
    void SetMemberData(uint64_t, const ByteVector&) override {}
};
