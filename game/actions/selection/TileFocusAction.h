#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/TileFocusEvent.h"

// Which tile a player's cursor or selection is on: stored on the player at
// once (focus type 5 clears it). Shown by the world view's focus indicators.
class TileFocusAction final : public SequencedAction
{
public:
    explicit TileFocusAction(const TileFocusEvent& event) : m_event(event) {}

    void Start() override;

private:
    const TileFocusEvent& m_event;
};
