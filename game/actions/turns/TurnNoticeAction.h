#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/TurnNoticeEvent.h"

// Holds back a remote player's queue until his turn has come: it finishes
// only while its player is the current player, and is started again every
// frame until then.
class TurnNoticeAction final : public SequencedAction
{
public:
    explicit TurnNoticeAction(const TurnNoticeEvent& event) : m_event(event) {}

    void Start() override;

private:
    const TurnNoticeEvent& m_event;
};
