#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/SoldierBuildCountEvent.h"

struct ActionServices;

// Sets how many soldiers the player would build at his focused tile, clamped to what the tile allows, with
// the count's sound and, for a player here, the HUD's build indicator.
class SoldierBuildCountAction final : public SequencedAction
{
public:
    SoldierBuildCountAction(const SoldierBuildCountEvent& event, ActionServices& services)
        : m_event(event), m_services(services)
    {
    }

    void Start() override;
    void Update() override;

private:
    const SoldierBuildCountEvent& m_event;
    ActionServices& m_services;
};
