#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/turns/DebugPage.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

// Moves the attached developer page's cursor to the next selectable row, in
// turn with the current player's other queued events.
class DebugMenuNextAction final : public SequencedAction
{
public:
    void Start() override
    {
        if (!TryAcquireExclusive())
            return;
        MatchFacade* match = GetContext()->GetMatch();
        if (match != nullptr && match->IsDebugPageOpen())
            match->GetDebugPage()->SelectNext();
        SetStarted(true);
    }
};
