#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugSetSoldiersEvent.h"

struct ActionServices;

// Developer edit: the soldiers on the tile, set in the order that never leaves the active
// count above the total, and shown on the HUD.
class DebugSetSoldiersAction final : public SequencedAction
{
public:
    DebugSetSoldiersAction(const DebugSetSoldiersEvent& event, ActionServices& services)
        : SequencedAction(true), m_event(event), m_services(services)
    {
    }

    void Start() override;

private:
    const DebugSetSoldiersEvent& m_event;
    ActionServices& m_services;
};
