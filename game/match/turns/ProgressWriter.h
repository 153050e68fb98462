#pragma once

#include <cstdint>

#include "game/match/turns/ProgressReader.h"

// ProgressWriter: the local player's saved progress where the match may also
// raise it (the post-game pages record a level's points). The profile
// implements it.
class ProgressWriter : public ProgressReader
{
public:
    virtual void SetEmoPointsRewarded(uint32_t levelIndex, uint32_t points) = 0;
};
