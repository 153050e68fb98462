#pragma once

#include "game/match/turns/MatchRanges.h"

// The stand-in until the rule queries exist: no range set and no targets.
class NullMatchRanges final : public MatchRanges
{
public:
    void GetRangeSetTiles(Vector<uint32_t>&) const override {}
    void CollectTargetsForRangeSet(uint32_t) override {}
    void CollectCannonRingTargets(uint32_t, const Tile&) override {}
};
