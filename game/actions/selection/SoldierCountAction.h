#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/SoldierCountEvent.h"

struct ActionServices;

// Sets how many soldiers the player would move from his move source to his
// move target, clamped to what can move, with the count's sound; then selects
// the move target again (its child) so the indicators follow, and finishes
// when that child has left the queue. Without a move target there is nothing
// to select again.
class SoldierCountAction final : public SequencedAction
{
public:
    SoldierCountAction(const SoldierCountEvent& event, ActionServices& services)
        : m_event(event), m_services(services)
    {
    }

    void Start() override;
    void Update() override;

private:
    const SoldierCountEvent& m_event;
    ActionServices& m_services;
    int32_t m_child = 0;
    bool m_childQueued = false;
};
