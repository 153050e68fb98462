#pragma once

#include <cstdint>

// ProgressReader: what the match reads of the local player's saved progress.
// The profile implements it; NullProgressReader answers for a match set up
// without one (tests, levels checked by tools).
class ProgressReader
{
public:
    virtual ~ProgressReader() = default;

    // The emo points already rewarded for a level.
    virtual uint32_t GetEmoPointsRewarded(uint32_t levelIndex) const = 0;
};
