#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/ShellBuildCountEvent.h"

struct ActionServices;

// Sets how many shells the player would build for his focused tile's cannon, clamped to what the tile allows,
// with the count's sound and, for a player here, the HUD's build indicator.
class ShellBuildCountAction final : public SequencedAction
{
public:
    ShellBuildCountAction(const ShellBuildCountEvent& event, ActionServices& services)
        : m_event(event), m_services(services)
    {
    }

    void Start() override;
    void Update() override;

private:
    const ShellBuildCountEvent& m_event;
    ActionServices& m_services;
};
