#pragma once

#include <cstdint>

class MatchFacade;
struct RoomSettings;

// A queued room goes back into the queue with its host in slot 0, where the
// queue seats a room's creator. In every member's copy of the room the host's
// seat is the one local slot (as the host publishes it) and the others are
// online seats: the host's seat and slot 0 change places, the host's seat
// becomes the local one and every other seat an online one (a seat the
// previous host left behind included). The host is the match's first
// room-owner player, its seat the one holding its network id; without such a
// seat the room is left as it is. localSlot, this machine's seat, follows the
// seat it names.
void MoveHostSeatFirst(RoomSettings& room, const MatchFacade& match, uint32_t& localSlot);
