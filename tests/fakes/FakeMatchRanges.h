#pragma once

#include <string>
#include <vector>

#include "game/match/board/Tile.h"
#include "game/match/turns/MatchRanges.h"

// A range set given by the test, in slot order; the target-list requests are
// recorded as lines ("targets for set of <player>", "targets outside ring of
// <source tile> for <player>").
class FakeMatchRanges : public MatchRanges
{
public:
    std::vector<uint32_t> rangeSet;
    std::vector<std::string> calls;

    void GetRangeSetTiles(Vector<uint32_t>& out) const override
    {
        for (uint32_t tile : rangeSet)
            out.PushBack(tile);
    }
    void CollectTargetsForRangeSet(uint32_t playerIndex) override
    {
        calls.push_back("targets for set of " + std::to_string(playerIndex));
    }
    void CollectCannonRingTargets(uint32_t playerIndex, const Tile& source) override
    {
        calls.push_back("targets outside ring of " + std::to_string(source.GetIndex()) + " for " +
                        std::to_string(playerIndex));
    }
};
