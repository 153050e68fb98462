#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/SelectMoveTargetEvent.h"

struct ActionServices;

// Points the player's move at the event's tile, or drops the target: the
// focus indicator with its taxi arrow and look, the move count clamped to
// what can go, and the HUD's move indicator with its type (0 onto a neutral
// tile, 1 onto his own, 2 an attack that wins or wipes both out, 3 one the
// defenders hold), shown only to a local person. Without a move source (a
// peer's selection) there is no arrow and nothing can move.
class SelectMoveTargetAction final : public SequencedAction
{
public:
    SelectMoveTargetAction(const SelectMoveTargetEvent& event, ActionServices& services)
        : SequencedAction(true), m_event(event), m_services(services)
    {
    }

    void Start() override;
    void Update() override;

private:
    const SelectMoveTargetEvent& m_event;
    ActionServices& m_services;
};
