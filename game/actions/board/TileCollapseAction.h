#pragma once

#include "game/actions/board/BoardAction.h"

// A tile that loses its last layer under a drop: it breaks when the faction's
// dropping tile lands (plus its delay), leaves the board, and its visual goes
// once its collapse animation and every collapse it chained have ended. On its
// own (not under a harvest) it looks for eliminations when it is done.
class TileCollapseAction final : public BoardAction
{
public:
    TileCollapseAction(ActionServices& services, uint32_t tile, int32_t faction, bool chain, float delay);

    void Start() override;
    void Update() override;

private:
    void Step();

    uint32_t m_tile;
    int32_t m_faction;
    bool m_chain;
    float m_delay;
    int32_t m_phase = 0;
    float m_animationLength = 0.0f;
    Vector<int32_t> m_chained;
};
