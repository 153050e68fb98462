#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/ScriptedTurnEvent.h"

// A tutorial opponent's turn: plays the script's commands one at a time, each
// as this action's child, played completely before the next is taken, with a
// 2.0 s pause before a lone end turn when turns are paced; then asks for the
// end of the turn unless the player is out or the match is over.
class ScriptedTurnAction final : public SequencedAction
{
public:
    static constexpr float kLoneEndTurnSeconds = 2.0f;

    explicit ScriptedTurnAction(const ScriptedTurnEvent& event) : m_event(event) {}

    void Start() override;
    void Update() override;

private:
    void Queue(const SharedPtr<GameEvent>& event);
    bool AreChildrenDone() const;
    bool RemoveGoneChildren();

    const ScriptedTurnEvent& m_event;
    Vector<int32_t> m_pauses;
    uint32_t m_position = 0;
    bool m_stop = false;
    bool m_acted = false;
};
