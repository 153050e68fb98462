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
        m_state = fail ? State::Failed : State::Succeeded;
    }
    State GetState() const override { return m_state; }
    void Reset() override { m_state = State::Idle; }

    bool fail = false;
    int starts = 0;
    RatingRecordSet lastRatings;
    uint32_t lastIndex = 0;

private:
    State m_state = State::Idle;
};
