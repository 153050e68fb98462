#pragma once

#include <cstdint>

class ByteReader;
class ByteVector;

// RatingRecord, minimal form: the values of one ranked rating that a match
// seat carries (rating, percent, matches played). The online services add the
// shown rating and the rating files on top of these fields. Byte form, 7
// bytes little-endian: u16 rating, u8 percent, u32 matches played.
class RatingRecord
{
public:
    static constexpr uint16_t kDefaultRating = 1000;
    static constexpr uint8_t kDefaultPercent = 80;

    RatingRecord() = default;
    RatingRecord(uint16_t rating, uint8_t percent, uint32_t matchesPlayed)
        : m_rating(rating), m_percent(percent), m_matchesPlayed(matchesPlayed)
    {
    }

    uint16_t GetRating() const { return m_rating; }
    uint8_t GetPercent() const { return m_percent; }
    uint32_t GetMatchesPlayed() const { return m_matchesPlayed; }

    // The rating players see: percent / 100 of the raw rating, rounded.
    uint16_t GetShownRating() const;

    static constexpr uint32_t kFormSize = 7;

    // Reads the 7-byte form; fewer bytes fail and change neither the record
    // nor the reader's cursor.
    bool Read(ByteReader& reader);
    void Write(ByteVector& bytes) const;

    bool operator==(const RatingRecord& other) const
    {
        return m_rating == other.m_rating && m_percent == other.m_percent &&
               m_matchesPlayed == other.m_matchesPlayed;
    }

private:
    uint16_t m_rating = kDefaultRating;
    uint8_t m_percent = kDefaultPercent;
    uint32_t m_matchesPlayed = 0;
};
