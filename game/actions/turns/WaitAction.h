#pragma once

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/WaitEvent.h"

// Waits the event's seconds on a match timer (a pause of the match pauses
// the wait too) while the player may pan the camera. It starts once it holds
// the exclusive slot or runs under a parent.
class WaitAction final : public SequencedAction
{
public:
    explicit WaitAction(const WaitEvent& event);

    void Start() override;
    void Update() override;

private:
    const WaitEvent& m_event;
    PausableTimer m_timer;
};
