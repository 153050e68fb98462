#pragma once

#include "Core/OwnerPtr.h"
#include "game/actions/board/BoardAction.h"
#include "game/actions/services/ActionTileSounds.h"
#include "game/match/events/ManualHarvestEvent.h"

// The power harvest of one harvester tile by its owner: the tile is mined down
// one layer after another until one is left, sinks at the next drop frame of
// the power-harvest loop and brings down the one-layer tiles around it; after
// a wait the taller neighbours crack one layer. Those stay standing (made
// indestructible) until the harvest completes. It earns nothing.
class ManualHarvestAction final : public BoardAction
{
public:
    ManualHarvestAction(const ManualHarvestEvent& event, ActionServices& services);

    void Start() override;
    void Update() override;

protected:
    ActionTileSounds* GetOwnTileSounds() override { return m_sounds.Get(); }

private:
    void HarvestStep(Tile& tile);
    // One-layer neighbours collapse (collapse true) or taller ones crack.
    void QueueNeighbourEvents(const Tile& tile, bool collapse);

    const ManualHarvestEvent& m_event;
    int32_t m_lastDrop = 0;
    bool m_firstStep = true;
    Vector<int32_t> m_cracks;
    int32_t m_phase = 0;
    int32_t m_owner = 0;
    int32_t m_faction = 4;
    float m_animationTime = 0.0f;
    float m_animationLength = 0.0f;
    Vector<Tile*> m_protected;
    OwnerPtr<ActionTileSounds> m_sounds;
};
