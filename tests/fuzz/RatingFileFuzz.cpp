// The rating files over arbitrary bytes: the ratings ("00001.bin") and the
// pending ranked result ("00002.bin"). The bytes are read once as a whole file
// (the save framing's reader) and once as a payload the harness frames itself,
// so that the readers behind a good checksum are reached too.
//
// Ratings either load as good and save to bytes that load back the same, or
// stand at their defaults; a pending result either applies to the record of
// its match size or is refused, and one that applies reads as waiting.

#include <cstddef>
#include <cstdint>

#include "Core/String.h"
#include "FuzzCheck.h"
#include "fakes/FakeStore.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/online/ratings/StorePendingRankedResult.h"
#include "game/progress/CloudFiles.h"

namespace
{
void CheckRatings(FakeStore& store)
{
    RatingRecordSet ratings;
    const RatingFileState state = LoadRatingRecords(store, ratings);
    if (state != RatingFileState::Good)
    {
        FuzzCheck(ratings == RatingRecordSet());
        return;
    }
    FuzzCheck(SaveRatingRecords(store, ratings));
    RatingRecordSet again;
    FuzzCheck(LoadRatingRecords(store, again) == RatingFileState::Good);
    FuzzCheck(again == ratings);
}

void CheckPending(FakeStore& store)
{
    StorePendingRankedResult pending(store);
    RatingRecordSet ratings;
    uint32_t recordIndex = 99;
    if (pending.Read(ratings, recordIndex))
    {
        FuzzCheck(recordIndex < RatingRecordSet::kRecordCount);
        FuzzCheck(pending.Exists());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    {
        FakeStore store;
        store.files["00001.bin"].assign(data, data + size);
        store.files["00002.bin"].assign(data, data + size);
        CheckRatings(store);
        CheckPending(store);
    }
    {
        FakeStore store;
        const uint32_t length = static_cast<uint32_t>(size);
        FuzzCheck(WriteCloudFile(store, String("00001.bin"), data, length) == CloudWriteResult::Written);
        FuzzCheck(WriteCloudFile(store, String("00002.bin"), data, length) == CloudWriteResult::Written);
        CheckRatings(store);
        CheckPending(store);
    }
    return 0;
}
