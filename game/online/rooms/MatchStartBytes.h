#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"

// The match start the room's host sends every member: the room in full form
// (characters assigned), the player order, the seed and a second word (0).
struct MatchStartBytes
{
    static void Write(const RoomSettings& room, const PlayerOrder& order, uint32_t seed, uint32_t secondWord,
                      ByteVector& bytes);
    // Reads a start that fills its bytes exactly: a whole room of its map's
    // size whose used seats are all taken, an order over exactly those seats,
    // and both words. False (nothing changed) for anything else.
    static bool Read(ByteReader& reader, RoomSettings& room, PlayerOrder& order, uint32_t& seed,
                     uint32_t& secondWord);
};
