#pragma once

#include "game/actions/board/BoardAction.h"
#include "game/match/events/AutoHarvestEvent.h"

// The automatic harvest of one harvester: its own tile drops one layer and so
// does every present, destructible neighbour no other harvest of the turn has
// claimed and that carries no harvester of the current player; once every
// drop is done the current player earns "credits_per_layer" per lowered tile,
// shown rising over each tile to a player at this machine. The chain's rumble
// starts when a harvested tile had one layer left, once the harvester's
// animation has ended; the action lasts as long as its harvest sound.
class AutoHarvestAction final : public BoardAction
{
public:
    AutoHarvestAction(const AutoHarvestEvent& event, ActionServices& services)
        : BoardAction(services), m_event(event)
    {
    }

    void Start() override;
    void Update() override;

private:
    bool Claim(uint32_t tile);

    const AutoHarvestEvent& m_event;
    bool m_neighbourDropsQueued = false;
    bool m_rumblePending = false;
    float m_animationLength = 0.0f;
    Vector<int32_t> m_drops;
    Vector<uint32_t> m_harvested;
    int32_t m_faction = 4;
    // Claims of a harvest that runs without the harvest of all harvesters.
    Vector<uint32_t> m_ownClaims;
};
