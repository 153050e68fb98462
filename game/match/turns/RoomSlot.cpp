/*
 * Converts one room slot to bytes and back. The slot's header bytes come first, and when the
 * has-member byte is 1 they are followed by a RoomMember in the same mode. A read goes through a
 * scratch slot and a copied reader, so it commits all of its changes or none of them.
 */
#include "game/match/turns/RoomSlot.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"

void RoomSlot::Write(ByteVector& bytes, uint32_t mode) const
{
    if (mode != kFormJoin)
        bytes.PushBack(static_cast<uint8_t>(index & 0xFF));
    bytes.PushBack(static_cast<uint8_t>(type & 0xFF));
    bytes.PushBack(occupied ? 1 : 0);
    if (occupied)
        member.Write(bytes, mode);
}

bool RoomSlot::Read(ByteReader& reader, uint32_t mode)
{
    ByteReader probe = reader;
    RoomSlot read;
    // The join form carries no index byte, so in that mode the slot keeps the index it already
    // has.
    read.index = index;
    uint8_t indexByte = 0;
    if (mode != kFormJoin)
    {
        if (!probe.ReadUInt8(indexByte))
            return false;
        read.index = indexByte;
    }
    uint8_t typeByte = 0;
    uint8_t hasMember = 0;
    // The type byte is checked against the number of slot types, and the has-member byte must be
    // exactly 0 or 1.
    if (!probe.ReadUInt8(typeByte) || typeByte >= kSlotTypeCount || !probe.ReadUInt8(hasMember) ||
        hasMember > 1)
        return false;
    read.type = typeByte;
    read.occupied = hasMember == 1;
    if (read.occupied && !read.member.Read(probe, mode))
        return false;
    *this = read;
    reader = probe;
    return true;
}
