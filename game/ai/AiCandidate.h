#pragma once

#include "Core/Vector.h"
#include "game/ai/AiAction.h"

// One proposal of a planning step: an action or a short list of actions, and the
// score of the snapshot after them.
struct AiCandidate
{
    Vector<AiAction> actions;
    float score = 0.0f;
};
