#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/match/turns/RoomSettings.h"

class ByteVector;
class RoomDataPublisher;

// The kinds of empty online seat a room may be asked for.
enum EmptySlotKind : uint32_t
{
    kEmptyPrivateSlot = 0,
    kEmptyOpenSlot = 1,
    kEmptyOnlineSlot = 2,
};

// Whether an empty slot of the kind exists (private, open, either); false for
// other kinds.
bool HasEmptySlotOfKind(const RoomSettings& room, uint32_t kind);
// The index of the first empty slot of the kind, 0 when none.
uint32_t FindEmptySlotOfKind(const RoomSettings& room, uint32_t kind);

bool VectorContains(const Vector<int32_t>& values, int32_t value);

// Player count 2, 3, 4 -> amount code 1, 2, 3; any other count 0.
int32_t AmountFilterOfPlayerCount(int32_t playerCount);
// As AmountFilterOfPlayerCount, but any other count is returned unchanged.
int32_t AmountFilterOfRoomSize(int32_t playerCount);

// A slot of this machine's person at index: a new member with the title,
// character and name, not ready.
RoomSlot MakeLocalRoomSlot(uint32_t index, int32_t character, const WString& name, int32_t title);

// A members' data blob of the whole room: the count 4, then the four slots in
// full form.
void WriteRoomSlotList(const RoomSettings& room, ByteVector& bytes);

// Publishing the room to the online session. Each does nothing for a room
// without online seats, so local rooms never reach the network.
// The room in lobby form as the room data.
void PublishRoomSettings(const RoomSettings& room, RoomDataPublisher& publisher);
// The whole room, or the one slot at index, as a members' data blob.
void PublishRoomSlot(bool wholeRoom, const RoomSettings& room, RoomDataPublisher& publisher, uint32_t index,
                     bool wantsResult);
// Stamps every local seat's member with the local user id and stores the whole
// room as this member's data.
void PublishLocalMembers(RoomSettings& room, uint64_t localUserId, RoomDataPublisher& publisher);
