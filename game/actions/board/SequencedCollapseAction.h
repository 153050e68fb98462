#pragma once

#include "game/actions/board/BoardAction.h"

// A link of a collapse chain (or a cracked one-layer tile): after its delay the
// tile breaks and leaves the board, and with chain its one-layer neighbours
// follow after random delays. It is complete once the links it chained are,
// and done once they are gone.
class SequencedCollapseAction final : public BoardAction
{
public:
    SequencedCollapseAction(ActionServices& services, uint32_t tile, bool chain, float delay);

    void Start() override;
    void Update() override;

private:
    uint32_t m_tile;
    bool m_chain;
    float m_delay;
    bool m_collapsed = false;
    float m_animationLength = 0.0f;
    Vector<int32_t> m_chained;
};
