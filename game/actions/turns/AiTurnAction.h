#pragma once

#include <atomic>
#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/actions/turns/AiEventSequencer.h"
#include "platform/os/CrtRandom.h"
#include "platform/os/Thread.h"

class AIPlanner;
class AIWorld;
struct AiAction;
class PlannerAccess;

// A computer player's turn. Start copies the match into a snapshot that
// shares nothing counted with it and lets the player's planner think on a
// thread of the action's own; Update then turns the plan into the match's
// events one command at a time (each command's events play as children
// before the next is taken), with short pauses when turns are paced, and
// finally asks for the end of the turn. The plan-done flag belongs to the
// action, so a late thread can finish no later turn, and destroying the
// action (turn, match or program end) stops the planner and joins the
// thread before anything it uses goes. A turn planned here for a person here
// in an online match (the developer switch) sends the plan's commands and its
// end to the peers, as the person's own clicks would.
class AiTurnAction final : public SequencedAction, private AiEventSequencer
{
public:
    // The planning thread's stack (sanitizer builds get more, see Thread).
    static constexpr size_t kStackSize = 64 * 1024;
    static constexpr float kPauseSeconds = 0.2f;
    static constexpr float kLoneEndTurnSeconds = 2.0f;
    static constexpr double kOnlineTimeLimit = 1.0e9;
    static constexpr double kLocalTimeLimit = 15.0;
    static constexpr int32_t kOnlineChecks = 1300;

    explicit AiTurnAction(PlannerAccess& planners);
    ~AiTurnAction() override;

    void Start() override;
    void Update() override;

    // No further command is taken.
    void RequestStop() { m_stop = true; }
    // Queues event as this turn's child and waits for it like for its own
    // pauses (eliminations found during the turn).
    bool AddChildToComputerTurn(const SharedPtr<GameEvent>& event) override;
    bool AcceptComputerTurnChild(const SharedPtr<GameEvent>& event) override;

    // For tests: whether the planning thread could be started, and a way to
    // make it fail.
    bool IsPlanningOnThread() const { return m_thread.IsHeld(); }
    static void SetThreadStartRefusedForTest(bool refused);

private:
    static void ThreadMain(void* argument);
    void Plan();
    void QueuePause(float seconds);
    void ExecuteCommand(const AiAction& command, uint32_t player);
    bool AreChildrenDone() const;
    bool RemoveGoneChildren();
    int32_t Enqueue(SharedPtr<GameEvent> event, int32_t parentActionId) override;

    PlannerAccess& m_planners;
    AIPlanner* m_planner = nullptr;
    OwnerPtr<AIWorld> m_snapshot;
    Platform::Thread m_thread;
    std::atomic<bool> m_planDone{false};
    bool m_online = false;
    // The plan's commands go to the peers; set while a command's events are queued.
    bool m_sendsCommands = false;
    bool m_queueingCommand = false;
    Vector<int32_t> m_pauses;
    uint32_t m_position = 0;
    bool m_positionSet = false;
    bool m_stop = false;
    bool m_acted = false;
    bool m_pauseQueued = false;
    Platform::CrtRandomState m_waitRandom{1};
};
