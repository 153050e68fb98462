#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugSetShellsEvent.h"

struct ActionServices;

// Developer edit: the shells of the tile's cannon (nothing without a cannon), set in the order that never
// leaves the active count above the total, and shown on the HUD.
class DebugSetShellsAction final : public SequencedAction
{
public:
    DebugSetShellsAction(const DebugSetShellsEvent& event, ActionServices& services)
        : SequencedAction(true), m_event(event), m_services(services)
    {
    }

    void Start() override;

private:
    const DebugSetShellsEvent& m_event;
    ActionServices& m_services;
};
