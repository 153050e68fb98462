#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/ai/AiCandidate.h"

#include <atomic>
#include <cstdint>

class AIWorld;
class PlannerListener;

// Plans one computer player's turn: a one-step search that lists the candidate
// actions of the active player, scores each on its own copy of the snapshot, lets
// the player's difficulty pick one, applies it and starts over, until no candidate
// improves the score, the player is out or the listener asks for a stop. The plan
// is a list of actions ending in an end of turn.
//
// Think runs on the planning thread. It reads the given snapshot and its graph
// only at its start, to make a detached copy (its own graph, no shared cache), and
// from then on touches nothing but that copy, its own members and the listener;
// the caller must not change the snapshot or the graph while Think copies them.
// RequestStop may be called from any thread.
class AIPlanner
{
public:
    AIPlanner();
    virtual ~AIPlanner();
    AIPlanner(const AIPlanner&) = delete;
    AIPlanner& operator=(const AIPlanner&) = delete;

    // Plans the turn of the snapshot's active player; the result replaces the plan.
    virtual void Think(const AIWorld& world);

    virtual const Vector<AiAction>& GetPlan() const { return m_plan; }

    // Seconds since the current Think started, while it runs; the duration of the
    // last one afterwards.
    virtual float UpdateElapsed();

    // The score of a snapshot for its active player. Every score of the search goes
    // through here, so the listener sees every scoring.
    virtual float ScoreWorld(const AIWorld& world);

    virtual void SetListener(PlannerListener* listener) { m_listener = listener; }
    virtual void RequestStop() { m_stopRequested.store(true, std::memory_order_relaxed); }
    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }

    virtual const char* GetName() const { return "P0728"; }
    virtual bool GetMergeRepeats() const { return m_mergeRepeats; }
    virtual void SetMergeRepeats(bool merge) { m_mergeRepeats = merge; }

    // Records {[action], score after it} when the action is affordable and valid
    // in `world`; returns whether it recorded.
    bool AddCandidate(const AiAction& action, const AIWorld& world, Vector<AiCandidate>& candidates);
    // The same, `world` being the snapshot after `prefix`; records prefix + action.
    bool AddCandidateAfter(const AiAction& action, const AIWorld& world, Vector<AiCandidate>& candidates,
                           const Vector<AiAction>& prefix);

    // Appends to the plan; with merging on, an action of the same type, tile and
    // target as the last one adds its count to it instead.
    void AppendToPlan(const AiAction& action);

    // Plan post-passes, given the snapshot the plan starts from and the one it
    // leads to: fold pairs of soldier moves, and shorten the travel between
    // consecutive actions, each change kept only when the plan still leads to the
    // same snapshot.
    void SimplifyMoves(const AIWorld& start, const AIWorld& planned);
    void ReorderByDistance(const AIWorld& start, const AIWorld& planned);

    // For tests of the post-passes.
    void SetPlan(const Vector<AiAction>& plan) { m_plan = plan; }

private:
    Vector<AiAction> m_plan;
    // The planner's wall clock, running from construction; a run's time is the
    // difference from the reading taken when Think started.
    OwnerPtr<Timer> m_timer;
    float m_elapsed = 0.0f;
    float m_startTime = 0.0f;
    bool m_mergeRepeats = true;
    std::atomic<bool> m_stopRequested{false};
    bool m_timing = false;
    PlannerListener* m_listener = nullptr;
    int32_t m_checkCountdown = 0;
};
