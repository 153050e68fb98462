#pragma once

#include <cstdint>

#include "Core/String.h"

class GameEvent;
class MatchFacade;

// EventDescription: a game event in words, for the developers' remote
// world-state log: what it is called, its verb and noun, the level names of
// the tiles it involves and a count. Empty texts and 0 where nothing applies.
struct EventDescription
{
    String name;
    String verb;
    String noun;
    String firstTileName;
    String secondTileName;
    int32_t count = 0;
};

// Describes event as the match stands. Build, fire-shell and manual-harvest
// commands name their tiles; a "Move units" command names the player's
// pending move source and target and its count; "End turn" (the start-of-turn
// event) has a name alone; every other type gives an empty description. A
// tile or player the match does not have gives an empty name or count 0.
EventDescription DescribeEvent(const GameEvent& event, const MatchFacade& match);
