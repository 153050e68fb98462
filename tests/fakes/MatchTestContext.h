#pragma once

#include <cstdint>
#include <vector>

#include "Core/PausableTimer.h"
#include "fakes/FakeGameContext.h"
#include "fakes/FakeInterfaceModes.h"
#include "fakes/RecordingActionSequencers.h"
#include "game/match/events/GameEventListener.h"

// The match listener's callbacks, as (name, player) in order.
class RecordingListener : public GameEventListener
{
public:
    struct Call
    {
        const char* name;
        uint32_t player;
    };

    std::vector<Call> calls;

    void OnTurnPrepared(uint32_t player) override { calls.push_back({"prepared", player}); }
    void OnTurnTimeExpired(uint32_t player) override { calls.push_back({"expired", player}); }
    void OnTurnStarted(uint32_t player) override { calls.push_back({"started", player}); }
};

// A GameContext for match tests: the fake context plus recording sequencers,
// interface modes and listener, a game clock for the frame delta (the play
// state's, over the high-resolution clock that FakeClock replaces), and the
// turn-time and match types the test sets.
class MatchTestContext : public FakeGameContext
{
public:
    RecordingActionSequencers sequencers;
    FakeInterfaceModes modes;
    RecordingListener recorder;
    // The game clock; null gives a frame delta of 0.
    PausableTimer* gameClock = nullptr;
    uint32_t turnTimeType = 0;
    uint32_t matchType = 0;

    MatchTestContext() { listener = &recorder; }

    ActionSequencerSet* GetSequencers() override { return &sequencers; }
    InterfaceModeTable* GetInterfaceModes() override { return &modes; }
    float GetFrameDelta() const override
    {
        return gameClock != nullptr ? gameClock->GetClampedDelta() : 0.0f;
    }
    uint32_t GetTurnTimeType() const override { return turnTimeType; }
    void SetMatchType(uint32_t type) override { matchType = type; }
    uint32_t GetMatchType() const override { return matchType; }
};
