#pragma once

#include "Core/Vector.h"
#include "game/ai/AiCandidate.h"

#include <cstdint>

class AIWorld;

// Whether the tie-break coin of a behaviour hash shows heads.
bool BehaviourCoin(int32_t hash);

// Picks the candidate a player of the snapshot's active difficulty takes: sorts
// the candidates by descending score (candidates of equal score keep the order
// they were recorded in, so every peer sorts them alike), then reaches down the
// improving ones by difficulty (expert the best, skilled a quarter of the way,
// beginner near the bottom) and, when the snapshot's behaviour coin says so, moves
// on to the next candidate with a different action list. Returns the index of the
// chosen candidate in the sorted vector, or -1 when none beats the current score.
int32_t ChooseCandidate(Vector<AiCandidate>& candidates, float currentScore, const AIWorld& world);
