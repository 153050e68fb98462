#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"

// One member of the room state the host sends a joining member: its id and
// its member data (names do not travel).
struct RoomStateMember
{
    uint64_t memberId = 0;
    ByteVector data;
};

// RoomEventListener: what the online service tells about the player's game
// room. Each of the relay's fourteen signals calls one handler; every handler
// does nothing by default, so a listener overrides the ones it is connected
// for. Readers and lists live only during the call; an accepted flag (never
// null) belongs to the emitter, which reads the verdict after the signal.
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
    // The room search finished; its results are in the lobby's list.
    virtual void OnSearchDone() {}
    // This member's new room is ready (the host's first update in it).
    virtual void OnRoomReady(uint64_t /*localId*/) {}
    // The host let this member in: the room settings, this member's id and the
    // members the host holds.
    virtual void OnJoined(ByteReader* /*settings*/, uint64_t /*localId*/,
                          const Vector<RoomStateMember>* /*members*/)
    {
    }
    // A member joins; on the host a listener may refuse it through accepted.
    virtual void OnMemberJoined(uint64_t /*memberId*/, const WString& /*name*/, ByteReader* /*data*/,
                                bool* /*accepted*/)
    {
    }
    // The host accepted this member's data.
    virtual void OnHandshakeDone() {}
    // The host started the match: a reader over the start data.
    virtual void OnStartMessage(ByteReader* /*startData*/) {}
    // A member's data in its byte form; on the host a listener may refuse it
    // through accepted.
    virtual void OnMemberDataBytes(uint64_t /*memberId*/, ByteReader* /*data*/, bool* /*accepted*/) {}
    // New room settings from the host.
    virtual void OnRoomHeaderData(ByteReader* /*settings*/) {}
    virtual void OnFlagChanged(bool /*flag*/) {}
    // The player left the room by choice.
    virtual void OnLeftRoom() {}
};
