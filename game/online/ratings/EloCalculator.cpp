/*
 * Computes every player's new rating record from all added records at once. Each input is compared
 * with every other, and the results are cached until another record is added.
 */
#include "game/online/ratings/EloCalculator.h"

#include <cmath>

namespace
{
constexpr float kMaxRating = 65535.0f;
} // namespace

void EloCalculator::AddRecord(const RatingRecord& record)
{
    m_inputs.PushBack(record);
    // Any new record makes the cached results stale, so the next GetResults recomputes all of
    // them.
    m_computed = false;
}

const Vector<RatingRecord>& EloCalculator::GetResults()
{
    if (!m_computed)
        UpdateRatings();
    return m_results;
}

float EloCalculator::ExpectedScore(const RatingRecord& a, const RatingRecord& b)
{
    // Every step is rounded to float, so that every machine settles a match to
    // the same points.
    const float x =
        (static_cast<float>(b.GetShownRating()) - static_cast<float>(a.GetShownRating())) / kDivisor;
    // Example: shown ratings 1600 against 1200 give x = -1 and p = 0.1, so the expected score is
    // about 0.909.
    const float p = std::pow(10.0f, x);
    return 1.0f / (p + 1.0f);
}

void EloCalculator::UpdateRatings()
{
    m_results.Clear();
    const size_t count = m_inputs.Size();
    for (size_t i = 0; i < count; ++i)
    {
        const RatingRecord& self = m_inputs[i];
        float rating = static_cast<float>(self.GetRating());
        for (size_t other = 0; other < count; ++other)
        {
            if (other == i)
                continue;
            const float expected = ExpectedScore(self, m_inputs[other]);
            // An earlier input placed better, so self scores 1 against every later input and 0
            // against every earlier one. Example: two players with equal shown ratings expect 0.5
            // each, so the first gains 10 and the second loses 10.
            const float score = other > i ? 1.0f : 0.0f;
            rating = rating + kK * (score - expected);
        }
        // A single record is both first and last: its rating is unchanged and its percent grows by
        // the end step.
        const uint8_t step = (i == 0 || i + 1 == count) ? kEndStep : kMiddleStep;
        const uint32_t percent = static_cast<uint32_t>(self.GetPercent()) + step;
        // A rating never falls below 0, nor wraps past the largest the record holds.
        uint16_t newRating = 0;
        // A rating of 65535 or more saturates. Otherwise the rating is rounded half up, so 1500.4
        // gives 1500 and 1500.5 gives 1501, and zero or below gives 0.
        if (rating >= kMaxRating)
            newRating = UINT16_MAX;
        else if (rating > 0.0f)
            newRating = static_cast<uint16_t>(rating + 0.5f);
        m_results.PushBack(RatingRecord(newRating,
                                        static_cast<uint8_t>(percent < kMaxPercent ? percent : kMaxPercent),
                                        self.GetMatchesPlayed() + 1));
    }
    m_computed = true;
}
