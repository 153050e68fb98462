/*
 * Reads, writes and scales one rating record in its 7-byte little-endian form.
 */
#include "game/match/board/RatingRecord.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"

bool RatingRecord::Read(ByteReader& reader)
{
    // Testing the size up front means a short input cannot leave the record half updated.
    if (reader.Remaining() < kFormSize)
        return false;
    uint8_t low = 0;
    uint8_t high = 0;
    uint8_t percent = 0;
    uint32_t matches = 0;
    reader.ReadUInt8(low);
    reader.ReadUInt8(high);
    reader.ReadUInt8(percent);
    reader.ReadUInt32(matches);
    // Low byte first: bytes 0xE8, 0x03 give 1000.
    m_rating = static_cast<uint16_t>(low | (high << 8));
    m_percent = percent;
    m_matchesPlayed = matches;
    return true;
}

void RatingRecord::Write(ByteVector& bytes) const
{
    bytes.PushBack(static_cast<uint8_t>(m_rating & 0xFF));
    bytes.PushBack(static_cast<uint8_t>(m_rating >> 8));
    bytes.PushBack(m_percent);
    bytes.AppendU32(m_matchesPlayed);
}

uint16_t RatingRecord::GetShownRating() const
{
    // Computed in long double, then rounded half up: rating 1234 at 80 percent gives 987.2, shown
    // as 987.
    const float shown = static_cast<float>(static_cast<long double>(m_percent) / 100.0L * m_rating);
    return static_cast<uint16_t>(shown + 0.5f);
}
