#pragma once

#include "game/match/turns/ProgressReader.h"

// The progress of a match with no profile, or before the profile's first
// load (NullMatchProfile's, ProfileMatchProfile's): no level has rewarded
// any points.
class NullProgressReader final : public ProgressReader
{
public:
    uint32_t GetEmoPointsRewarded(uint32_t) const override { return 0; }
};
