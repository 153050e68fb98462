#pragma once

#include "Core/List.h"
#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/ai/PlayerList.h"

#include <cstdint>

class AIWorld;

// The planner's own model of the rules: what an action costs, when it is allowed and
// what it does to a snapshot. Independent of the match's configurable rule objects.

// The active player's credits cover count x price.
bool IsActionAffordable(const AiAction& action, const AIWorld& world);

// The action's rule holds in the snapshot; false for unknown types and for tile or
// target indices that are not graph tiles.
bool IsActionValid(const AiAction& action, const AIWorld& world);

// Applies an affordable, valid action and returns true; otherwise changes nothing
// and returns false.
bool ApplyAction(const AiAction& action, AIWorld& world);

// ApplyAction for each action in order; stops at the first failure and returns false
// (the actions before it stay applied).
bool ApplyActionList(const List<AiAction>& actions, AIWorld& world);
bool ApplyActionList(const Vector<AiAction>& actions, AIWorld& world);

// One layer off the tile; a tile with one layer collapses together with every
// connected one-layer tile.
void DamageTile(int32_t tile, AIWorld& world);

// Hands what the players of `oldList` that dropped out of the current player list
// held (credits, taxis, tiles) to the active player, or makes their tiles neutral
// when the active player is out as well. Nothing when nobody dropped out or fewer
// than two players remain.
void EliminatePlayers(const PlayerList& oldList, AIWorld& world);
