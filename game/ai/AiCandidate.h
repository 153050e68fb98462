#pragma once

#include "game/ai/AiAction.h"

#include <vector>

// One proposal of a planning step: an action or a short list of actions, and the
// score of the snapshot after them.
struct AiCandidate
{
    std::vector<AiAction> actions;
    float score = 0.0f;
};
