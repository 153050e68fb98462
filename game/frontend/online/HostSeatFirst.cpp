/*
 * Finds the match's first room-owner player by a linear scan, then retypes and swaps the room's
 * seats so that player's seat lands in slot 0.
 */
#include "game/frontend/online/HostSeatFirst.h"

#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RoomSettings.h"

namespace
{

const Player* FindRoomOwner(const MatchFacade& match)
{
    for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
    {
        const Player* player = match.GetPlayer(i);
        if (player != nullptr && player->IsRoomOwner())
            return player;
    }
    return nullptr;
}

} // namespace

void MoveHostSeatFirst(RoomSettings& room, const MatchFacade& match, uint32_t& localSlot)
{
    const Player* host = FindRoomOwner(match);
    if (host == nullptr || !room.HasMember(host->GetNetworkId()))
        return;
    const uint32_t hostSlot = room.FindMemberSlot(host->GetNetworkId());
    for (RoomSlot& slot : room.slots)
    {
        if (slot.type == kSlotLocal)
            slot.type = kSlotOpenOnline;
    }
    room.SwapSlots(0, hostSlot);
    room.slots[0].type = kSlotLocal;
    // The swap exchanges slots 0 and hostSlot, so with hostSlot 2 a localSlot of 2 becomes 0 and a
    // localSlot of 0 becomes 2.
    if (localSlot == hostSlot)
        localSlot = 0;
    else if (localSlot == 0)
        localSlot = hostSlot;
}
