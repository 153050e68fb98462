#pragma once

#include "Core/ByteVector.h"
#include "Core/String.h"

// The room's data bytes as lobby data carries them under "ExternalGameRoomData":
// every byte as exactly three decimal digits ("002255010" for 2, 255, 10).
class RoomDataText
{
public:
    static const char* const kDataKey;

    static String Encode(const ByteVector& bytes);
    // False (bytes empty) for text that is not whole groups of three digits
    // each at most 255: such a lobby carries no room this game can read.
    static bool Decode(const String& text, ByteVector& bytes);
};
