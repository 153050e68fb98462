#pragma once

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"

struct ActionServices;

// Ends the match: the turn timer stops, a local winner sees the victory
// presentation, a local runner-up his elimination popup; after at least 5 s,
// the result sound, pending notifications and achievement writes, the
// finished post-game page opens. A tutorial ends at once in its own end
// state instead.
class MatchOverAction final : public SequencedAction
{
public:
    static constexpr float kPresentSeconds = 5.0f;

    explicit MatchOverAction(ActionServices& services);

    void Start() override;
    void Update() override;

private:
    ActionServices& m_services;
    PausableTimer m_timer;
    uint32_t m_sound = 0;
};
