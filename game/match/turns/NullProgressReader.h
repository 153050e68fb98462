#pragma once

#include "game/match/turns/ProgressReader.h"

// The stand-in until the profile exists: no level has rewarded any points.
class NullProgressReader final : public ProgressReader
{
public:
    uint32_t GetEmoPointsRewarded(uint32_t) const override { return 0; }
};
