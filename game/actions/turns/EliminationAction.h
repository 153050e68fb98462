#pragma once

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/EliminationEvent.h"

struct ActionServices;

// Presents one player's elimination: he leaves the turn order at once, the
// popup shows for more than 5 s, then his place is set and either the match
// is over (the match-over event is queued) or his tiles are neutralised (he
// eliminated himself) or handed to his eliminator with the switched-on
// bonuses. When every local player is out, the match goes on under the
// in-progress post-game page.
class EliminationAction final : public SequencedAction
{
public:
    static constexpr float kPopupSeconds = 5.0f;

    EliminationAction(const EliminationEvent& event, ActionServices& services);

    void Start() override;
    void Update() override;

private:
    void Neutralise();
    void HandOverBonuses();

    const EliminationEvent& m_event;
    ActionServices& m_services;
    PausableTimer m_timer;
    bool m_popupShown = false;
    bool m_wasInTurnOrder = false;
};
