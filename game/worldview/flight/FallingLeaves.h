#pragma once

#include <cstdint>

class ViewRandom;

// The leaf timer of one tree of a tile.
struct LeafTree
{
    float elapsed = 0.0f;
    float next = -1.0f; // -1 until drawn
};

// The board as the leaves see it: tiles by position, column by column and
// row by row, and the trees of each tile's visual.
class LeafBoard
{
public:
    virtual ~LeafBoard() = default;
    virtual uint32_t GetTileCount() const = 0;
    // Present and not owned by a player.
    virtual bool DropsLeaves(uint32_t tile) const = 0;
    virtual uint32_t GetTreeCount(uint32_t tile) const = 0;
    virtual LeafTree& GetTree(uint32_t tile, uint32_t tree) = 0;
    virtual void PlayLeavesEffect(uint32_t tile, uint32_t tree) = 0;
};

struct LeafTuning
{
    float intervalMin = 0.0f;
    float intervalMax = 0.0f;
    float minimumGap = 0.0f; // between two leaf effects anywhere on the board
};

// Trees on unowned tiles drop leaves at random intervals, never two effects
// closer than the global gap; a tree whose timer fires inside the gap waits a
// whole new interval.
class FallingLeaves
{
public:
    explicit FallingLeaves(ViewRandom& random) : m_random(random) {}

    void Update(float frameDelta, LeafBoard& board, const LeafTuning& tuning);

private:
    ViewRandom& m_random;
    float m_gap = 0.0f;
};
