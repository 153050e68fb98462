#pragma once

#include <cstdint>

#include "Core/Vector.h"

class Tile;

// MatchRanges: the match's range set (the tiles reachable from a selected
// tile) and its target list (the present tiles that cannot be reached), as the
// range highlights read and refresh them. The match's turn and rule queries
// provide them.
class MatchRanges
{
public:
    virtual ~MatchRanges() = default;

    // The tile indices of the range set in its slot order; nothing when the
    // match has no range set.
    virtual void GetRangeSetTiles(Vector<uint32_t>& out) const = 0;
    // Replaces the target list by the present tiles outside the range set,
    // except the player's move source.
    virtual void CollectTargetsForRangeSet(uint32_t playerIndex) = 0;
    // Replaces the target list by the present tiles outside the cannon ring
    // (range type 2) of source, except the player's move source.
    virtual void CollectCannonRingTargets(uint32_t playerIndex, const Tile& source) = 0;
};
