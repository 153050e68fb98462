#pragma once

#include "Core/OwnerPtr.h"
#include "game/actions/board/BoardAction.h"
#include "game/actions/services/ActionTileSounds.h"

// The automatic harvest of every active harvester of the current player at the
// start of his turn: one harvest per harvester, all side by side. It holds the
// claims of the turn's harvests, so that a tile next to two harvesters is
// lowered once, by the first. The tiles show no highlight while it plays.
class AutoHarvestAllAction final : public BoardAction
{
public:
    explicit AutoHarvestAllAction(ActionServices& services);

    void Start() override;
    void Update() override;

    // Claims tile for a harvest; false when an earlier harvest of the turn has.
    bool Claim(uint32_t tile);

protected:
    ActionTileSounds* GetOwnTileSounds() override { return m_sounds.Get(); }

private:
    // The highlight lock of every present tile.
    void LockHighlights(bool locked);

    Vector<int32_t> m_children;
    Vector<uint32_t> m_claims;
    OwnerPtr<ActionTileSounds> m_sounds;
};
