/*
 * Encodes and decodes the match start. Write appends the full-form room, the player order and two
 * words. Read parses the same layout and commits it only when every check passes.
 */
#include "game/online/rooms/MatchStartBytes.h"

#include "game/online/rooms/RoomSync.h"

void MatchStartBytes::Write(const RoomSettings& room, const PlayerOrder& order, uint32_t seed,
                            uint32_t secondWord, ByteVector& bytes)
{
    room.Write(bytes, kRoomFormFull);
    order.Write(bytes);
    bytes.AppendU32(seed);
    bytes.AppendU32(secondWord);
}

bool MatchStartBytes::Read(ByteReader& reader, RoomSettings& room, PlayerOrder& order, uint32_t& seed,
                           uint32_t& secondWord)
{
    // Parsing runs on a copy of the reader, so a refused start leaves the caller's reader and all
    // outputs untouched. The reader moves forward only at the very end.
    ByteReader probe = reader;
    RoomSettings readRoom;
    PlayerOrder readOrder;
    uint32_t readSeed = 0;
    uint32_t readWord = 0;
    // IsAtEnd refuses any trailing bytes after the second word.
    if (!readRoom.ReadFromBytes(probe, kRoomFormFull) || !readOrder.Read(probe) ||
        !probe.ReadUInt32(readSeed) || !probe.ReadUInt32(readWord) || !probe.IsAtEnd())
        return false;
    // Every used seat becomes a player, so each must be taken and the order
    // must number exactly those seats.
    uint32_t occupied = 0;
    for (const RoomSlot& slot : readRoom.slots)
    {
        if (slot.IsUsed() && !slot.occupied)
            return false;
        occupied += slot.IsUsed() ? 1 : 0;
    }
    // Example: a room with three used seats, all taken, needs an order count of 3 and a map of the
    // three-player size.
    if (readOrder.count != occupied || !IsRoomOfItsMapSize(readRoom))
        return false;
    room = readRoom;
    order = readOrder;
    seed = readSeed;
    secondWord = readWord;
    reader = probe;
    return true;
}
