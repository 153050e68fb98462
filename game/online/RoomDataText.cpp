/*
 * Turns room bytes into lobby-data text and back, at three decimal digits per byte, and refuses
 * any text that is not in that form.
 */
#include "game/online/RoomDataText.h"

const char* const RoomDataText::kDataKey = "ExternalGameRoomData";

String RoomDataText::Encode(const ByteVector& bytes)
{
    String text;
    for (const uint8_t byte : bytes)
    {
        // Hundreds, tens and units digits: the byte 7 becomes "007" and 255 becomes "255".
        text.PushBack(static_cast<char>('0' + byte / 100));
        text.PushBack(static_cast<char>('0' + byte / 10 % 10));
        text.PushBack(static_cast<char>('0' + byte % 10));
    }
    return text;
}

bool RoomDataText::Decode(const String& text, ByteVector& bytes)
{
    // Cleared first, so a refused text always leaves bytes empty. An empty text is accepted and
    // gives no bytes.
    bytes.Clear();
    const size_t length = text.Size();
    if (length % 3 != 0)
        return false;
    const char* const chars = text.CStr();
    for (size_t i = 0; i < length; i += 3)
    {
        uint32_t value = 0;
        for (size_t j = i; j < i + 3; ++j)
        {
            if (chars[j] < '0' || chars[j] > '9')
            {
                bytes.Clear();
                return false;
            }
            value = value * 10 + static_cast<uint32_t>(chars[j] - '0');
        }
        // Three digits can reach 999, so a group such as "256" is refused here.
        if (value > 255)
        {
            bytes.Clear();
            return false;
        }
        bytes.PushBack(static_cast<uint8_t>(value));
    }
    return true;
}
