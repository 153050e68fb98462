#pragma once

#include <cstdint>

#include "game/match/board/RatingRecord.h"

// RatingRecordSet, minimal form: one person's three ranked ratings, for 2-, 3-
// and 4-player matches in that order. Copying a set copies all three. The
// online services add the byte form and the combined figures.
class RatingRecordSet
{
public:
    static constexpr uint32_t kRecordCount = 3;

    // Three default records.
    void Reset()
    {
        for (RatingRecord& record : m_records)
            record = RatingRecord();
    }

    // The record at index 0-2; a default record for any other index.
    RatingRecord Get(uint32_t index) const
    {
        return index < kRecordCount ? m_records[index] : RatingRecord();
    }

    // Replaces the record at index 0-2; any other index changes nothing.
    void Set(uint32_t index, const RatingRecord& record)
    {
        if (index < kRecordCount)
            m_records[index] = record;
    }

private:
    RatingRecord m_records[kRecordCount];
};
