#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/match/play/RoomEventListener.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/match/turns/RoomSettings.h"

// Keeping a room in step between its host and its members. The host is the
// authority: it places joiners, accepts or refuses members' changes and
// publishes the whole room; a member mirrors what the host sends and never
// lets received data overwrite its own slot. Everything read here came from
// another machine and is checked before it changes the room: a form that does
// not read whole, a slot index outside 0-3 or a room whose map is not of its
// size is refused and leaves the room as it was.

// Whether the map id is one of the room maps of the room's size (12 per size:
// two-player maps first).
bool IsRoomOfItsMapSize(const RoomSettings& room);

// The join data a player sends with its join request: the count 1, the
// member's slot (open, or private) in join form, then the game type byte.
void WriteJoinData(const RoomMember& member, int32_t gameType, bool isPrivate, ByteVector& bytes);

// A member's machine, once joined: the room rebuilt from the host's header
// and the members' data blobs in list order, each slot at its own index. The
// slot holding localId gives localSlot. False (room unchanged) when any part
// is refused.
bool RebuildRoomFromLobby(uint64_t localId, ByteReader& roomData, const Vector<RoomStateMember>& members,
                          RoomSettings& room, uint32_t& localSlot);

// A member joins. On the host data is the join data: the joiner gets the first
// empty open seat when one exists and it may play this room (a friendly
// joiner cannot join a ranked room), its character is made free, and the slot
// is stored as its member data and the room published; accepted tells the
// verdict. On a member's machine data is the joiner's blob as the host stored
// it. slotIndex gives the joiner's seat. False when the data is refused.
bool HandleMemberJoined(bool isHost, RoomDataPublisher& publisher, uint64_t memberId, const WString& name,
                        ByteReader& data, bool& accepted, RoomSettings& room, uint32_t& slotIndex);

// A member's data changed. On the host the member may change only its own
// seat, and only to a character that is free or already its own; accepted
// tells the verdict and an accepted change is published. On a member's
// machine the host's blob is mirrored (all but the local seat).
void HandleMemberUpdate(RoomSettings& room, RoomDataPublisher& publisher, bool isHost, uint32_t localSlot,
                        uint64_t memberId, ByteReader& data, bool& accepted);

// A member left: its seat is emptied (an online seat opens again) and the
// host publishes the room. False when no seat held it.
bool HandleMemberLeft(bool isHost, RoomSettings& room, RoomDataPublisher& publisher, uint64_t memberId,
                      uint32_t& slotIndex);

// Stores every slot of a members' data blob except the local one, each at its
// own index. False (room unchanged) for a blob that does not read whole.
bool ReadMemberDataBlob(RoomSettings& room, uint32_t localSlot, ByteReader& reader);
