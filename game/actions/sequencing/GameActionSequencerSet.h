#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/match/turns/ActionSequencerSet.h"

class GameContext;
class MatchMessageSender;
class SequencedActionFactory;

// The match's sequencer set: one ActionSequencer per player (index = player
// index) and the one entry point through which events reach them. In an
// online match a command added with its send flag goes to the peers (one
// event message) before it is queued, while the set's send flag is on.
class GameActionSequencerSet final : public ActionSequencerSet
{
public:
    // context, sender and factory must outlive the set.
    GameActionSequencerSet(GameContext& context, uint32_t playerCount, MatchMessageSender& sender,
                           SequencedActionFactory& factory);

    // An index without a sequencer is refused and logged before anything is
    // sent or queued: 0, which every query reports gone.
    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override;
    // The current player's queue holds only completed actions (an empty one
    // is idle, and so is a current player without a sequencer).
    bool IsCurrentPlayerIdle() const override;
    // Updates the sequencers in player index order.
    void UpdateAll() override;
    void SetSendEnabled(bool enabled) override { m_sendEnabled = enabled; }
    // Only player commands travel; anything else (a pause) stays here.
    void SendCommand(uint32_t playerIndex, const GameEvent& event) override;

    bool IsActionCompleted(int32_t actionId, uint32_t playerIndex) const;
    bool IsActionGone(int32_t actionId, uint32_t playerIndex) const;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_sequencers.Size()); }
    // The sequencer of playerIndex; null when there is none.
    ActionSequencer* GetSequencer(uint32_t playerIndex) const;

private:
    GameContext& m_context;
    MatchMessageSender& m_sender;
    Vector<SharedPtr<ActionSequencer>> m_sequencers;
    bool m_sendEnabled = false;
};
