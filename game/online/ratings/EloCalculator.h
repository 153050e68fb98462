#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/match/board/RatingRecord.h"

// EloCalculator: the multi-player Elo update of one finished ranked match.
// Records are added in finishing order, best first; every pair counts as a win
// for the better placed player. Expectations come from the shown ratings, the
// change is applied to the raw rating, and every player's percent grows (by
// the end step for the first and the last, the middle step for the others).
class EloCalculator
{
public:
    static constexpr float kDivisor = 400.0f;
    static constexpr float kK = 20.0f;
    static constexpr uint8_t kEndStep = 1;
    static constexpr uint8_t kMiddleStep = 2;
    static constexpr uint8_t kMaxPercent = 100;

    void AddRecord(const RatingRecord& record);
    // One new record per input, in input order; computed once per set of inputs.
    const Vector<RatingRecord>& GetResults();

    // The chance that a beats b: 1 / (10^((shown b - shown a) / divisor) + 1).
    static float ExpectedScore(const RatingRecord& a, const RatingRecord& b);

private:
    void UpdateRatings();

    Vector<RatingRecord> m_inputs;
    Vector<RatingRecord> m_results;
    bool m_computed = false;
};
