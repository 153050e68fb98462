#pragma once

#include "game/actions/BoardAction.h"

// The automatic harvest of every active harvester of the current player at the
// start of his turn: one harvest per harvester, all side by side. It holds the
// claims of the turn's harvests, so that a tile next to two harvesters is
// lowered once, by the first.
class AutoHarvestAllAction final : public BoardAction
{
public:
    explicit AutoHarvestAllAction(ActionServices& services) : BoardAction(services) {}

    void Start() override;
    void Update() override;

    // Claims tile for a harvest; false when an earlier harvest of the turn has.
    bool Claim(uint32_t tile);

private:
    Vector<int32_t> m_children;
    Vector<uint32_t> m_claims;
};
