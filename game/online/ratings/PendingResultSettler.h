#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/online/ratings/RatingUploads.h"
#include "game/online/ratings/StorePendingRankedResult.h"

namespace Platform
{
class Store;
}

// PendingResultSettler: applies a ranked result an interrupted match left in
// "00002.bin": the new ratings are saved, uploaded to the leaderboards, and
// the file emptied. A file that holds no usable result is emptied without
// changing the ratings; a failed upload leaves it for the next time (the
// result comes from the stored records, so settling it again gives the same
// ratings). One step per Update.
class PendingResultSettler
{
public:
    PendingResultSettler(Platform::Store& store, const RatingRecordSet& ratings, RatingUploads& uploads);

    void Update();
    bool IsDone() const { return m_state == kDone; }
    // The ratings after settling (the given ones when nothing was pending).
    const RatingRecordSet& GetRatings() const { return m_ratings; }

private:
    enum State
    {
        kCheckFile = 0,
        kStartUploads = 1,
        kWaitForUploads = 2,
        kCleanUp = 3,
        kDone = 4,
    };

    Platform::Store& m_store;
    RatingUploads& m_uploads;
    RatingRecordSet m_ratings;
    OwnerPtr<StorePendingRankedResult> m_pending;
    uint32_t m_recordIndex = 0;
    State m_state = kCheckFile;
};
