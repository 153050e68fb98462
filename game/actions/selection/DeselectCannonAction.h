#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DeselectCannonEvent.h"

// Drops the player's cannon selection: focus, move source and move target
// cleared, and the highlights of the tiles that were selected shown afresh.
class DeselectCannonAction final : public SequencedAction
{
public:
    explicit DeselectCannonAction(const DeselectCannonEvent& event) : SequencedAction(true), m_event(event) {}

    void Start() override;

private:
    const DeselectCannonEvent& m_event;
};
