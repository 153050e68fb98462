#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DeselectUnitsEvent.h"

struct ActionServices;

// Drops the player's unit selection: the move indicator hidden, the source
// tile's figures and walker shown again, the focus indicator hidden, the
// selection and move counts reset and every tile's highlight cleared. The
// event may come from a peer whose selection lacks a source: only the parts
// that are set are shown again.
class DeselectUnitsAction final : public SequencedAction
{
public:
    DeselectUnitsAction(const DeselectUnitsEvent& event, ActionServices& services)
        : SequencedAction(true), m_event(event), m_services(services)
    {
    }

    void Start() override;

private:
    const DeselectUnitsEvent& m_event;
    ActionServices& m_services;
};
