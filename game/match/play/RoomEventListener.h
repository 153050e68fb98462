#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/String.h"

// RoomEventListener: what the online service tells about the game room of a
// running match. Each of the relay's five signals calls one handler; every
// handler does nothing by default, so a listener overrides the one it is
// connected for.
class RoomEventListener
{
public:
    virtual ~RoomEventListener() = default;

    // An error of the online session (codes 0-11; 5 signed out, 6 game room
    // closed, 10 network failure).
    virtual void OnSessionError(uint32_t /*code*/) {}
    // A member left the room.
    virtual void OnMemberLeft(uint64_t /*memberId*/) {}
    // A match message of a peer: the sender's id, the kind and a reader over
    // the payload (never null), which lives only during the call.
    virtual void OnMatchMessage(uint64_t /*senderId*/, uint32_t /*kind*/, ByteReader* /*reader*/) {}
    // The room's ownership passed to another member.
    virtual void OnOwnerChanged(uint64_t /*ownerId*/) {}
    // A member's data changed; reply (never null) takes the answer to send
    // back, if any.
    virtual void OnMemberData(uint64_t /*memberId*/, const String& /*data*/, String* /*reply*/) {}
};
