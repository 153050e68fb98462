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
};

// RoomSlot, minimal form: one seat of a game room: its index, type and the
// member sitting there, if any.
struct RoomSlot
{
    int32_t index = 0;
    int32_t type = kSlotClosed;
    bool occupied = false;
    RoomMember member;
};
