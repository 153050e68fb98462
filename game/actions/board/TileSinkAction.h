#pragma once

#include "game/actions/board/BoardAction.h"

// The tile a manual harvest has emptied goes down at once, bringing down its
// one-layer neighbours when chain is set.
class TileSinkAction final : public BoardAction
{
public:
    TileSinkAction(ActionServices& services, uint32_t tile, bool chain);

    void Start() override;
    void Update() override;

private:
    uint32_t m_tile;
    bool m_chain;
    float m_animationLength = 0.0f;
    Vector<int32_t> m_chained;
};
