#pragma once

#include <cstdint>

#include "game/match/turns/RoomMember.h"

// Room slot types.
enum RoomSlotType : int32_t
{
    kSlotClosed = 0,
    kSlotLocal = 1,
    kSlotComputerBeginner = 2,
    kSlotComputerSkilled = 3,
    kSlotComputerExpert = 4,
    kSlotOpenOnline = 5,
    kSlotPrivateOnline = 6,
    kSlotTypeCount = 7,
};

// RoomSlot: one seat of a game room: its index, type and the member sitting
// there, if any. A slot is used when its type is not closed and occupied when
// it holds a member.
//
// Byte form: the index byte (not in join mode: whoever reads the slot gives it
// its index), the type byte, a has-member byte and the member in the slot's
// mode when that byte is 1.
struct RoomSlot
{
    int32_t index = 0;
    int32_t type = kSlotClosed;
    bool occupied = false;
    RoomMember member;

    bool IsUsed() const { return type != kSlotClosed; }
    bool IsOnline() const { return type == kSlotOpenOnline || type == kSlotPrivateOnline; }
    bool HasMember() const { return occupied; }
    void SetMember(const RoomMember& newMember)
    {
        member = newMember;
        occupied = true;
    }
    void ClearMember()
    {
        member = RoomMember();
        occupied = false;
    }

    void Write(ByteVector& bytes, uint32_t mode) const;
    // Reads a slot in a mode; the index is read as it stands (join mode keeps
    // the slot's index). A short form, a type above the last slot type, a
    // has-member byte above 1 or a refused member fails the whole read and
    // leaves the slot as it was.
    bool Read(ByteReader& reader, uint32_t mode);
};
