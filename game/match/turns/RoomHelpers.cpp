/*
 * Finds empty room slots by kind, converts player counts to search-filter values, builds a local
 * slot, and serializes slots for the RoomDataPublisher. Each publish function returns without
 * sending when the room has no online slots. A slot list is written as one count byte followed by
 * each slot in full form: kSlotCount slots for the whole room, or a count of 1 and that slot for a
 * single one.
 */
#include "game/match/turns/RoomHelpers.h"

#include "Core/ByteVector.h"
#include "game/match/turns/RoomDataPublisher.h"

namespace
{
bool IsSlotOfKind(const RoomSlot& slot, uint32_t kind)
{
    // An occupied slot never matches any kind, and an unlisted kind matches no slot.
    if (slot.occupied)
        return false;
    switch (kind)
    {
    case kEmptyPrivateSlot:
        return slot.type == kSlotPrivateOnline;
    case kEmptyOpenSlot:
        return slot.type == kSlotOpenOnline;
    case kEmptyOnlineSlot:
        return slot.IsOnline();
    default:
        return false;
    }
}
} // namespace

bool HasEmptySlotOfKind(const RoomSettings& room, uint32_t kind)
{
    for (const RoomSlot& slot : room.slots)
        if (IsSlotOfKind(slot, kind))
            return true;
    return false;
}

uint32_t FindEmptySlotOfKind(const RoomSettings& room, uint32_t kind)
{
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
        if (IsSlotOfKind(room.slots[i], kind))
            return i;
    // A miss returns 0, the same value as a match in the first slot; HasEmptySlotOfKind tells the
    // two apart.
    return 0;
}

bool VectorContains(const Vector<int32_t>& values, int32_t value)
{
    for (int32_t entry : values)
        if (entry == value)
            return true;
    return false;
}

int32_t AmountFilterOfPlayerCount(int32_t playerCount)
{
    // Example: 3 players -> 2. Any count outside 2-4 gives 0 here, while AmountFilterOfRoomSize
    // passes it through unchanged (5 -> 5).
    return playerCount >= 2 && playerCount <= 4 ? playerCount - 1 : 0;
}

int32_t AmountFilterOfRoomSize(int32_t playerCount)
{
    return playerCount >= 2 && playerCount <= 4 ? playerCount - 1 : playerCount;
}

RoomSlot MakeLocalRoomSlot(uint32_t index, int32_t character, const WString& name, int32_t title)
{
    RoomSlot slot;
    slot.index = static_cast<int32_t>(index);
    slot.type = kSlotLocal;
    RoomMember member;
    member.name = name;
    member.character = character;
    member.title = title;
    slot.SetMember(member);
    return slot;
}

void WriteRoomSlotList(const RoomSettings& room, ByteVector& bytes)
{
    bytes.PushBack(static_cast<uint8_t>(RoomSettings::kSlotCount));
    for (const RoomSlot& slot : room.slots)
        slot.Write(bytes, kFormFull);
}

void PublishRoomSettings(const RoomSettings& room, RoomDataPublisher& publisher)
{
    if (room.CountOnlineSlots() == 0)
        return;
    ByteVector bytes;
    room.Write(bytes, kRoomFormLobby);
    publisher.SetRoomData(room, bytes);
}

void PublishRoomSlot(bool wholeRoom, const RoomSettings& room, RoomDataPublisher& publisher, uint32_t index,
                     bool wantsResult)
{
    // A single-slot publish whose index is past the slots sends nothing.
    if (room.CountOnlineSlots() == 0 || (!wholeRoom && index >= RoomSettings::kSlotCount))
        return;
    ByteVector blob;
    if (wholeRoom)
    {
        WriteRoomSlotList(room, blob);
    }
    else
    {
        // The count byte of 1 keeps a single-slot blob in the same list layout that
        // WriteRoomSlotList produces.
        blob.PushBack(1);
        room.slots[index].Write(blob, kFormFull);
    }
    publisher.SendMemberData(blob, wantsResult);
}

void PublishLocalMembers(RoomSettings& room, uint64_t localUserId, RoomDataPublisher& publisher)
{
    if (room.CountOnlineSlots() == 0)
        return;
    // Every occupied local slot takes the local user id before the write, so the stored blob
    // carries it. This modifies room itself.
    for (RoomSlot& slot : room.slots)
        if (slot.type == kSlotLocal && slot.occupied)
            slot.member.userId = localUserId;
    ByteVector blob;
    WriteRoomSlotList(room, blob);
    publisher.SetMemberData(localUserId, blob);
}
