#pragma once

#include "game/online/ratings/RatingUploads.h"

// Rating uploads that finish as soon as they start, or fail when told to.
class InstantRatingUploads final : public RatingUploads
{
public:
    void Start(const RatingRecordSet& ratings, uint32_t recordIndex) override
    {
        ++starts;
        lastRatings = ratings;
        lastIndex = recordIndex;
        m_state = hold ? State::Running : (fail ? State::Failed : State::Succeeded);
    }
    // Ends held uploads as fail says.
    void Finish() { m_state = fail ? State::Failed : State::Succeeded; }
    State GetState() const override { return m_state; }
    void Reset() override { m_state = State::Idle; }
    int32_t GetSizeRank() const override { return sizeRank; }
    int32_t GetCombinedRank() const override { return combinedRank; }

    bool fail = false;
    // Uploads that stay running until the test says otherwise.
    bool hold = false;
    int32_t sizeRank = 7;
    int32_t combinedRank = 9;
    int starts = 0;
    RatingRecordSet lastRatings;
    uint32_t lastIndex = 0;

private:
    State m_state = State::Idle;
};
