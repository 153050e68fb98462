/*
 * Writes a room's four header bytes, optionally followed by its four slots, and reads that layout
 * back. SlotModeOfForm chooses the slot mode for each room form, and both Write and ReadFromBytes
 * depend on it, so the two sides always agree on whether slots follow and in which mode. The
 * remaining methods read or rearrange the slot array in place. They rely on slot i carrying index
 * i, which the constructor, ReadFromBytes and SwapSlots all restore.
 */
#include "game/match/turns/RoomSettings.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"

namespace
{
// Four bytes: game type, map id, queued flag and turn-time limit.
constexpr uint32_t kHeaderSize = 4;

// The slot mode the slots of a room form travel in; the header form has none.
bool SlotModeOfForm(uint32_t form, uint32_t& mode)
{
    // Copy form has the same bytes as full form. Any other form, including the header form, yields
    // false, which means no slots follow.
    if (form == kRoomFormLobby)
        mode = kFormLobby;
    else if (form == kRoomFormFull || form == kRoomFormCopy)
        mode = kFormFull;
    else
        return false;
    return true;
}
} // namespace

void RoomSettings::Write(ByteVector& bytes, uint32_t form) const
{
    bytes.PushBack(static_cast<uint8_t>(gameType & 0xFF));
    bytes.PushBack(static_cast<uint8_t>(mapId & 0xFF));
    bytes.PushBack(queued ? 1 : 0);
    bytes.PushBack(static_cast<uint8_t>(turnTimeLimit & 0xFF));
    uint32_t mode = 0;
    // For the header form the write ends after the four header bytes.
    if (!SlotModeOfForm(form, mode))
        return;
    for (const RoomSlot& slot : slots)
        slot.Write(bytes, mode);
}

bool RoomSettings::ReadFromBytes(ByteReader& reader, uint32_t form)
{
    ByteReader probe = reader;
    if (probe.Remaining() < kHeaderSize)
        return false;
    // The read starts as a copy of the current record, so the header form changes only the header
    // fields and keeps the existing slots.
    RoomSettings read = *this;
    uint8_t header[kHeaderSize] = {};
    probe.ReadBytes(header, kHeaderSize);
    read.gameType = header[0];
    read.mapId = header[1];
    read.queued = header[2] != 0;
    read.turnTimeLimit = header[3];
    uint32_t mode = 0;
    if (SlotModeOfForm(form, mode))
    {
        for (uint32_t i = 0; i < kSlotCount; ++i)
        {
            RoomSlot slot;
            if (!slot.Read(probe, mode))
                return false;
            // The position fixes the index. An index byte that says anything else is overwritten.
            slot.index = static_cast<int32_t>(i);
            read.slots[i] = slot;
        }
    }
    *this = read;
    reader = probe;
    return true;
}

void RoomSettings::SwapSlots(uint32_t a, uint32_t b)
{
    if (a >= kSlotCount || b >= kSlotCount || a == b)
        return;
    RoomSlot held = slots[a];
    slots[a] = slots[b];
    slots[b] = held;
    // The indices are set again after the exchange, because each copied slot brought its old index
    // with it.
    slots[a].index = static_cast<int32_t>(a);
    slots[b].index = static_cast<int32_t>(b);
}

void RoomSettings::GetFreeCharacters(Vector<int32_t>& out) const
{
    out.Clear();
    // Entry 0 is always present, so AssignFreeCharacters starts from position 1.
    out.PushBack(0);
    for (int32_t character = 1; character <= RoomMember::kMaxCharacter; ++character)
    {
        bool held = false;
        for (const RoomSlot& slot : slots)
            held = held || (slot.occupied && slot.member.character == character);
        if (!held)
            out.PushBack(character);
    }
}

void RoomSettings::AssignFreeCharacters()
{
    Vector<int32_t> free;
    GetFreeCharacters(free);
    // For example, if slot 0 holds character 2 and slots 1 and 3 are occupied with character 0,
    // the free list is 0, 1, 3, 4. Slot 1 then gets 1 and slot 3 gets 3.
    size_t next = 1;
    for (RoomSlot& slot : slots)
    {
        // Slots already holding a character are skipped. Once the free list runs out, the
        // remaining members keep 0.
        if (!slot.IsUsed() || !slot.occupied || slot.member.character != 0 || next >= free.Size())
            continue;
        slot.member.character = free[next++];
    }
}

uint32_t RoomSettings::CountUsedSlots() const
{
    uint32_t count = 0;
    for (const RoomSlot& slot : slots)
        count += slot.IsUsed() ? 1 : 0;
    return count;
}

uint32_t RoomSettings::CountOnlineSlots() const
{
    uint32_t count = 0;
    for (const RoomSlot& slot : slots)
        count += slot.IsOnline() ? 1 : 0;
    return count;
}

bool RoomSettings::HasMember(uint64_t userId) const
{
    for (const RoomSlot& slot : slots)
        if (slot.occupied && slot.member.userId == userId)
            return true;
    return false;
}

uint32_t RoomSettings::FindMemberSlot(uint64_t userId) const
{
    for (uint32_t i = 0; i < kSlotCount; ++i)
        if (slots[i].occupied && slots[i].member.userId == userId)
            return i;
    // A return of 0 is also slot 0's index, so callers check HasMember first when they need to
    // tell the two cases apart.
    return 0;
}
