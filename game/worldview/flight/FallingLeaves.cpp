/*
 * Times leaf drops for each tree on tiles that drop leaves. A single board-wide gap keeps effects
 * apart, and both the gap and the tree's timer reset whenever a timer fires.
 */
#include "game/worldview/flight/FallingLeaves.h"

#include "game/worldview/ViewRandom.h"

void FallingLeaves::Update(float frameDelta, LeafBoard& board, const LeafTuning& tuning)
{
    // The gap runs at twice the game clock.
    m_gap += frameDelta * 2.0f;
    for (uint32_t tile = 0; tile < board.GetTileCount(); ++tile)
    {
        if (!board.DropsLeaves(tile))
            continue;
        const uint32_t trees = board.GetTreeCount(tile);
        for (uint32_t i = 0; i < trees; ++i)
        {
            LeafTree& tree = board.GetTree(tile, i);
            if (tree.next == -1.0f)
                tree.next =
                    m_random.Float(0.0f, tuning.intervalMax - tuning.intervalMin); // a shorter first wait
            tree.elapsed += frameDelta;
            if (tree.elapsed <= tree.next)
                continue;
            // The effect plays only when the gap has passed, but the timer and the gap reset
            // either way.
            if (tuning.minimumGap < m_gap)
                board.PlayLeavesEffect(tile, i);
            m_gap = 0.0f;
            tree.elapsed = 0.0f;
            tree.next = m_random.Float(tuning.intervalMin, tuning.intervalMax);
        }
    }
}
