#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/match/turns/RoomSettings.h"

// A room hosted elsewhere (Hana, id 1, faction 1) that the player (Ada, id
// 2, with the faction given, 0 for none yet) joined in seat 2, on the map
// given.
inline OwnerPtr<RoomSettings> MakeJoinedRoom(int32_t mapId, int32_t character = 0)
{
    auto room = MakeOwned<RoomSettings>();
    room->slots[0] = MakeLocalRoomSlot(0, 1, WString(u"Hana"), RoomMember::kNoTitle);
    room->slots[0].member.userId = 1;
    room->slots[1].type = kSlotOpenOnline;
    RoomMember own;
    own.userId = 2;
    own.name = WString(u"Ada");
    own.character = character;
    room->slots[1].SetMember(own);
    room->mapId = mapId;
    return room;
}
