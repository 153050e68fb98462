#pragma once

#include "game/ai/AiLimits.h"

#include <cstdint>

class AIWorld;

// Per-tile danger from enemy cannons, 0 where no enemy cannon reaches.
struct CannonThreatTable
{
    float value[kMaxTiles] = {};
};

// The logistic curve 1 / (1 + e^-x), with the exponential in double precision and
// the result rounded to a 32-bit float.
float Sigmoid(float x);

// The score of a snapshot seen from player slot p, in [0, 1]: p's evaluation
// against each opponent's through a logistic curve. 1 when p is the only player
// left (or nobody is), 0 when p is out.
float ScoreWorldFor(const AIWorld& world, int32_t p);

// One player's position: islands and how safe its tiles are, barrack spacing,
// soldiers, cannons, harvest, credits and taxis.
float EvaluatePlayer(const AIWorld& world, int32_t p, const CannonThreatTable& threat);

// For every tile the strongest enemy cannon that can reach it, weighed by how long
// that cannon is likely to last and whether it holds shells.
CannonThreatTable ComputeCannonThreat(const AIWorld& world);
