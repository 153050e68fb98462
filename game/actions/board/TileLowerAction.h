#pragma once

#include "game/actions/board/BoardAction.h"

// A tile that goes one layer down at once and settles when its animation ends:
// a drop under a harvest (the faction's drop animation, with the impact effect
// when the tile lands), a crack under a hit (the event's animation) or a layer
// of a power harvest (the faction's power-harvest animation). The board sees
// the lower tile from the start.
class TileLowerAction final : public BoardAction
{
public:
    // impactTime: when the impact effect shows (below 0: none). A layer of a
    // power harvest shows the faction's drop effect at each of its drop frames.
    TileLowerAction(ActionServices& services, uint32_t tile, int32_t animationType, int32_t faction,
                    float impactTime, bool powerHarvestLayer = false);

    void Start() override;
    void Update() override;

private:
    uint32_t m_tile;
    int32_t m_animationType;
    int32_t m_faction;
    float m_impactTime;
    bool m_powerHarvestLayer;
    bool m_impactShown = false;
    float m_animationLength = 0.0f;
};
