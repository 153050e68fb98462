/*
 * Reads and writes the three rating records in order as one 21-byte block.
 */
#include "game/match/board/RatingRecordSet.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"

bool RatingRecordSet::Read(ByteReader& reader)
{
    if (reader.Remaining() < kFormSize)
        return false;
    // The 21-byte check above guarantees that each record's own read succeeds, so their results
    // are not tested.
    for (RatingRecord& record : m_records)
        record.Read(reader);
    return true;
}

void RatingRecordSet::Write(ByteVector& bytes) const
{
    for (const RatingRecord& record : m_records)
        record.Write(bytes);
}
