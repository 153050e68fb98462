#pragma once

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugDropTileEvent.h"

struct ActionServices;

// The developer eliminates a player after 0.4 s, without taking the
// exclusive slot: each of his tiles loses its buildings and soldiers but
// stays on the board, his and as high as before; he is marked eliminated and
// the elimination (by himself, beaten on the board) is queued to play after.
class DebugEliminatePlayerAction final : public SequencedAction
{
public:
    static constexpr float kSeconds = 0.4f;

    DebugEliminatePlayerAction(const DebugDropTileEvent& event, ActionServices& services)
        : SequencedAction(true), m_event(event), m_services(services), m_timer(CreateTimer(true))
    {
    }

    void Start() override;
    void Update() override;

private:
    const DebugDropTileEvent& m_event;
    ActionServices& m_services;
    PausableTimer m_timer;
};
