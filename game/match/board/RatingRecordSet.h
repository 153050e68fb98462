#pragma once

#include <cstdint>

#include "game/match/board/RatingRecord.h"

class ByteReader;
class ByteVector;

// RatingRecordSet, minimal form: one person's three ranked ratings, for 2-, 3-
// and 4-player matches in that order. Copying a set copies all three. The byte
// form is the three records' 7-byte forms in order: 21 bytes.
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

    static constexpr uint32_t kFormSize = kRecordCount * RatingRecord::kFormSize;

    // Reads the 21-byte form. Fewer bytes fail the whole read: the set keeps
    // its records and the reader's cursor stays where it was.
    bool Read(ByteReader& reader);
    void Write(ByteVector& bytes) const;

    bool operator==(const RatingRecordSet& other) const
    {
        for (uint32_t i = 0; i < kRecordCount; ++i)
            if (!(m_records[i] == other.m_records[i]))
                return false;
        return true;
    }

private:
    RatingRecord m_records[kRecordCount];
};
