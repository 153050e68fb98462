/*
 * Keeps a room in step between host and members. ReadSlotList parses the members' data blobs into
 * slots. The host places joiners and vets updates before it stores a blob and publishes the room.
 * A member's machine rebuilds and mirrors the room from those blobs. Data is parsed into local
 * slots before the room is touched, so refused data changes nothing.
 */
#include "game/online/rooms/RoomSync.h"

#include "game/match/rules/LevelTables.h"
#include "game/match/turns/RoomHelpers.h"

namespace
{
constexpr uint8_t kFriendly = 0;

// Reads a blob: the count byte, then that many full slots whose indices name
// seats 0-3. The blob must be read whole.
bool ReadSlotList(ByteReader& reader, Vector<RoomSlot>& slots)
{
    // A count above kSlotCount is refused before any slot is read, so a list never holds more
    // slots than a room has seats.
    uint8_t count = 0;
    if (!reader.ReadUInt8(count) || count > RoomSettings::kSlotCount)
        return false;
    for (uint8_t i = 0; i < count; ++i)
    {
        RoomSlot slot;
        // The index is checked here so that callers can index room.slots with it directly.
        if (!slot.Read(reader, kFormFull) || slot.index < 0 ||
            slot.index >= static_cast<int32_t>(RoomSettings::kSlotCount))
            return false;
        slots.PushBack(slot);
    }
    return true;
}

// The slot that the host stores as a joiner's data: count 1 and the slot.
void WriteSingleSlotBlob(const RoomSlot& slot, ByteVector& bytes)
{
    // Writes the layout ReadSlotList reads: count, then full-form slots.
    bytes.PushBack(1);
    slot.Write(bytes, kFormFull);
}
} // namespace

bool IsRoomOfItsMapSize(const RoomSettings& room)
{
    // Map ids span three blocks of MapCount() each, and the block gives the seat count. Example:
    // with MapCount() at 12, id 14 falls in block 1 and needs 3 used seats.
    if (room.mapId < 0 || room.mapId >= 3 * MapCount())
        return false;
    return static_cast<int32_t>(room.CountUsedSlots()) == room.mapId / MapCount() + 2;
}

void WriteJoinData(const RoomMember& member, int32_t gameType, bool isPrivate, ByteVector& bytes)
{
    RoomSlot slot;
    slot.type = isPrivate ? kSlotPrivateOnline : kSlotOpenOnline;
    slot.SetMember(member);
    // The count byte comes first, as in a slot list, and the game type byte follows the slot.
    bytes.PushBack(1);
    slot.Write(bytes, kFormJoin);
    bytes.PushBack(static_cast<uint8_t>(gameType));
}

bool RebuildRoomFromLobby(uint64_t localId, ByteReader& roomData, const Vector<RoomStateMember>& members,
                          RoomSettings& room, uint32_t& localSlot)
{
    RoomSettings rebuilt;
    // Only the header form is read here; the slots come from the members' blobs.
    if (!rebuilt.ReadFromBytes(roomData, kRoomFormHeader))
        return false;
    // Stays 0 when no slot holds localId.
    uint32_t local = 0;
    for (const RoomStateMember& member : members)
    {
        ByteReader reader(member.data);
        Vector<RoomSlot> slots;
        if (!ReadSlotList(reader, slots))
            return false;
        for (const RoomSlot& slot : slots)
        {
            // When two members' slots share an index, the later member in the list replaces the
            // earlier one.
            rebuilt.slots[slot.index] = slot;
            if (slot.occupied && slot.member.userId == localId)
                local = static_cast<uint32_t>(slot.index);
        }
    }
    // The check runs on the rebuilt copy, so a refused room never replaces room.
    if (!IsRoomOfItsMapSize(rebuilt))
        return false;
    room = rebuilt;
    localSlot = local;
    return true;
}

bool HandleMemberJoined(bool isHost, RoomDataPublisher& publisher, uint64_t memberId, const WString& name,
                        ByteReader& data, bool& accepted, RoomSettings& room, uint32_t& slotIndex)
{
    if (!isHost)
    {
        Vector<RoomSlot> slots;
        // On a member's machine, the blob must hold exactly one slot, and it must belong to the
        // joiner.
        if (!ReadSlotList(data, slots) || slots.Size() != 1 || slots[0].member.userId != memberId)
            return false;
        slotIndex = static_cast<uint32_t>(slots[0].index);
        room.slots[slotIndex] = slots[0];
        return true;
    }
    uint8_t count = 0;
    RoomSlot slot;
    uint8_t gameType = 0;
    // Malformed join data refuses the join and returns false. A well-formed join that is rejected
    // returns true with accepted false.
    if (!data.ReadUInt8(count) || count != 1 || !slot.Read(data, kFormJoin) || !slot.occupied ||
        !data.ReadUInt8(gameType))
    {
        accepted = false;
        return false;
    }
    // Example: a joiner sending game type 0 is accepted only by a room whose gameType is 0. Any
    // other byte passes this part of the test.
    accepted = HasEmptySlotOfKind(room, kEmptyOpenSlot) && (gameType != kFriendly || room.gameType == 0);
    if (!accepted)
        return true;
    slotIndex = FindEmptySlotOfKind(room, kEmptyOpenSlot);
    // The host sets the index, type, id and name itself. The joiner's own slot supplies only the
    // rest, such as its character.
    slot.index = static_cast<int32_t>(slotIndex);
    slot.type = kSlotOpenOnline;
    slot.member.userId = memberId;
    slot.member.name = name;
    Vector<int32_t> free;
    room.GetFreeCharacters(free);
    // A character that is 0 or already taken becomes free[1], or 0 when at most one character is
    // free.
    if (slot.member.character == 0 || !VectorContains(free, slot.member.character))
        slot.member.character = free.Size() > 1 ? free[1] : 0;
    ByteVector blob;
    WriteSingleSlotBlob(slot, blob);
    // This stored blob is what HandleMemberJoined reads back on the members' machines.
    publisher.SetMemberData(memberId, blob);
    room.slots[slotIndex] = slot;
    PublishRoomSettings(room, publisher);
    return true;
}

void HandleMemberUpdate(RoomSettings& room, RoomDataPublisher& publisher, bool isHost, uint32_t localSlot,
                        uint64_t memberId, ByteReader& data, bool& accepted)
{
    if (!isHost)
    {
        ReadMemberDataBlob(room, localSlot, data);
        return;
    }
    // The host takes from a member its own seat and nothing else.
    Vector<RoomSlot> slots;
    // Set to false first, so every early return reports a refusal.
    accepted = false;
    if (!ReadSlotList(data, slots) || !room.HasMember(memberId))
        return;
    const uint32_t seat = room.FindMemberSlot(memberId);
    const RoomSlot* own = nullptr;
    // If several entries name the member's seat, the last one is used.
    for (const RoomSlot& slot : slots)
        if (slot.index == static_cast<int32_t>(seat))
            own = &slot;
    if (own == nullptr || !own->occupied || own->member.userId != memberId)
        return;
    Vector<int32_t> free;
    room.GetFreeCharacters(free);
    const int32_t character = own->member.character;
    // Keeping its current character is allowed, even though that character is not in the free
    // list.
    accepted = VectorContains(free, character) || character == room.slots[seat].member.character;
    if (!accepted)
        return;
    // The seat's type and who sits there stay the host's to decide.
    RoomSlot updated = *own;
    updated.type = room.slots[seat].type;
    updated.member.name = room.slots[seat].member.name;
    room.slots[seat] = updated;
    PublishRoomSettings(room, publisher);
}

bool HandleMemberLeft(bool isHost, RoomSettings& room, RoomDataPublisher& publisher, uint64_t memberId,
                      uint32_t& slotIndex)
{
    // An unknown member changes nothing and leaves slotIndex unset.
    if (!room.HasMember(memberId))
        return false;
    slotIndex = room.FindMemberSlot(memberId);
    room.slots[slotIndex].ClearMember();
    if (isHost)
    {
        PublishRoomSlot(true, room, publisher, 0, false);
        PublishRoomSettings(room, publisher);
    }
    return true;
}

bool ReadMemberDataBlob(RoomSettings& room, uint32_t localSlot, ByteReader& reader)
{
    // All slots are parsed before any is stored, so a blob that fails to read changes nothing.
    Vector<RoomSlot> slots;
    if (!ReadSlotList(reader, slots))
        return false;
    for (const RoomSlot& slot : slots)
        if (slot.index != static_cast<int32_t>(localSlot))
            room.slots[slot.index] = slot;
    return true;
}
