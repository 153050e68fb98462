/*
 * Loads and saves the rating set as one framed cloud file, accepting a loaded file only when its
 * payload has exactly the set's form size and reads whole.
 */
#include "game/online/ratings/RatingFiles.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/DatagramPacket.h"
#include "Core/String.h"
#include "game/progress/CloudFiles.h"

namespace
{
const char* const kRatingFileName = "00001.bin";
} // namespace

RatingFileState LoadRatingRecords(Platform::Store& store, RatingRecordSet& ratings)
{
    // Reset first, so every return except Good leaves the default records in place.
    ratings.Reset();
    DatagramPacket payload;
    const CloudReadResult result = ReadCloudFile(store, String(kRatingFileName), payload);
    if (result == CloudReadResult::Missing)
        return RatingFileState::Missing;
    if (result != CloudReadResult::Good)
        return RatingFileState::Damaged;
    // A whole file holds the three records exactly; a shorter one lost some.
    ByteReader reader(payload.Data(), payload.Length());
    RatingRecordSet read;
    // The length is checked before reading, so a longer payload is refused too, not only a short
    // one.
    if (payload.Length() != RatingRecordSet::kFormSize || !read.Read(reader))
        return RatingFileState::Damaged;
    // Assigned only after a complete read, so a failed read never leaves the set half filled.
    ratings = read;
    return RatingFileState::Good;
}

bool SaveRatingRecords(Platform::Store& store, const RatingRecordSet& ratings)
{
    ByteVector bytes;
    ratings.Write(bytes);
    // Any write result other than Written counts as failure.
    return WriteCloudFile(store, String(kRatingFileName), bytes.Data(),
                          static_cast<uint32_t>(bytes.Size())) == CloudWriteResult::Written;
}
