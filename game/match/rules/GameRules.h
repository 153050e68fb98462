#pragma once

#include "Core/String.h"

class ResourceGroup;

// The nine game-rule objects of the content, each fetched by its object name
// from the scope named after its class:
//   "general" (GeneralProperties), "session" (SessionProperties),
//   "tile" (TileProperties), "harvester" (HarvesterProperties),
//   "taxi" (TaxiProperties), "barrack" (BarrackProperties),
//   "cannon" (CannonProperties), "soldier" (SoldierProperties),
//   "scoreboard_titles" (ScoreBoardTitleProperties).

// Registers the nine rule types in that order, then the level-table types.
// Called once at start-up, after the class registry exists and before any
// content is loaded (again after a new class registry: the keys are
// registered once per process, the creators every time).
void RegisterGameRuleTypes();

// Fetches the nine rule objects and checks that they can be played with:
// each exists with its class (or one derived from it), "turn_income" holds one
// or more whole (threshold, income) pairs, and every price (harvester, taxi,
// barrack, cannon, shell, soldier) is above 0; then loads and checks the level
// tables. On success every slot is filled; otherwise the slots are emptied and
// failure names the object and the fault.
bool TryLoadGameRules(const ResourceGroup* group, String& failure);

// TryLoadGameRules at start-up, with the group of the root content: a failure
// is a fatal error naming the fault, so no rule is ever read through an empty
// slot.
void LoadGameRules(const ResourceGroup* group);
