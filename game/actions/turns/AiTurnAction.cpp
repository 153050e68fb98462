/*
 * Runs one computer player's turn as a sequenced action. Start exports the match to an AI world
 * and has the player's planner think on a detached copy, on a worker thread or else inline, with
 * m_planDone handing the result to the main thread. Update plays the plan one command per pass,
 * waiting for each command's child events before the next. When the plan stops, it waits for the
 * children to be gone, finishes, and requests the end of turn unless the player is out or the game
 * is over.
 */
#include "game/actions/turns/AiTurnAction.h"

#include <cstdio>

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/PlannerAccess.h"
#include "game/actions/turns/PlanExecutor.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/events/WaitEvent.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAiView.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"

namespace
{
constexpr uint32_t kGameModeOnline = 1;
// Process-wide and set only by SetThreadStartRefusedForTest; when true, Start plans on the main
// thread.
std::atomic<bool> g_refuseThreadStart{false};
} // namespace

AiTurnAction::AiTurnAction(PlannerAccess& planners) : m_planners(planners) {}

AiTurnAction::~AiTurnAction()
{
    // Stop the planner and wait for its thread before the snapshot and the
    // planner's plan go with this action.
    m_planners.SetTimeLimit(0.0);
    // RequestStop goes out only while a planning thread is held; the zero time limit also stops a
    // run at its next check.
    if (m_planner != nullptr && m_thread.IsHeld())
        m_planner->RequestStop();
    m_thread.Join();
}

void AiTurnAction::SetThreadStartRefusedForTest(bool refused)
{
    g_refuseThreadStart.store(refused);
}

void AiTurnAction::Start()
{
    // Without the exclusive slot, started stays false, so the sequencer calls Start again next
    // frame.
    if (!TryAcquireExclusive())
        return;
    GameContext& context = *GetContext();
    const MatchFacade& match = *context.GetMatch();
    m_online = context.GetGameMode() == kGameModeOnline;
    const Player* const current = match.GetPlayer(match.GetCurrentPlayer());
    // Commands are sent only when online and the current player's turn is played by a local
    // computer.
    m_sendsCommands = m_online && current != nullptr && match.IsLocalTurnByComputer(*current);
    m_planner = m_planners.GetPlanner(match.GetCurrentPlayer());
    SetStarted(true);

    AIWorld live(match.GetTileGraph());
    const AiExportResult exported = ExportMatchToAiWorld(live, MatchAiView(match));
    if (m_planner == nullptr || !exported.IsOk())
    {
        std::fprintf(stderr, "Computer turn of player %u not planned: %s\n", match.GetCurrentPlayer(),
                     m_planner == nullptr ? "no planner" : exported.Describe().CStr());
        m_planner = nullptr;
        // Stopped with planning marked done, Update skips the plan and goes straight to finishing.
        m_stop = true;
        m_planDone.store(true);
        return;
    }
    // The thread plans on a copy that shares nothing counted with the match.
    m_snapshot = OwnerPtr<AIWorld>(new AIWorld(live.MakeDetachedCopy()));
    m_planners.SetTimeLimit(m_online ? kOnlineTimeLimit : kLocalTimeLimit);
    // Cleared before the thread starts, so Update never reads the plan of a run still in progress.
    m_planDone.store(false);
    if (g_refuseThreadStart.load() || !m_thread.Start("AI thread", &ThreadMain, this, kStackSize))
    {
        // Planning here blocks the frame for one run; online runs are bounded
        // by their checks, so every peer still makes the same plan.
        std::fprintf(stderr,
                     "Computer turn: the planning thread did not start; planning on the main thread\n");
        Plan();
    }
}

void AiTurnAction::ThreadMain(void* argument)
{
    static_cast<AiTurnAction*>(argument)->Plan();
}

void AiTurnAction::Plan()
{
    m_planners.StartBudget(kOnlineChecks, m_online);
    m_planner->Think(*m_snapshot);
    // Release pairs with the acquire load in Update, so the plan Think wrote is visible once the
    // flag reads true.
    m_planDone.store(true, std::memory_order_release);
}

void AiTurnAction::Update()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const bool childrenDone = AreChildrenDone();
    const bool paced = context.GetComputerPauses();
    // Paced example: command 1's events finish, one pause is queued; once it completes,
    // m_pauseQueued clears and command 2 runs.
    if (paced)
    {
        if (!childrenDone)
            return;
        if (!m_stop && !m_pauseQueued)
        {
            QueuePause(kPauseSeconds);
            m_pauseQueued = true;
            return;
        }
    }
    if (!childrenDone)
        return;

    const uint32_t player = match.GetCurrentPlayer();
    if (!m_stop)
    {
        m_pauseQueued = false;
        if (!m_planDone.load(std::memory_order_acquire))
            return;
        m_thread.Join();
        const Vector<AiAction>& plan = m_planner->GetPlan();
        // Logged once: position 0 is left by the first command, or the plan stops there.
        if (m_position == 0)
            std::fprintf(stderr, "Computer turn of player %u: %u commands planned in %.1f s\n", player,
                         static_cast<uint32_t>(plan.Size()), static_cast<double>(m_planner->UpdateElapsed()));
        if (m_position < plan.Size())
        {
            const AiAction command = plan[m_position];
            ExecuteCommand(command, player);
            const Player* record = match.GetPlayer(player);
            // An end-turn command, the player's elimination or the game's end stops the plan after
            // the command is queued.
            if (command.type == AiActionType::EndTurn || record == nullptr || record->IsEliminated() ||
                IsGameOver(match))
                m_stop = true;
            else
            {
                ++m_position;
                return;
            }
        }
        // The plan is used up: nothing of it is taken again.
        m_stop = true;
    }

    // Waits until every child id is gone, not just completed, before finishing.
    if (!RemoveGoneChildren())
        return;
    const Player* record = match.GetPlayer(player);
    const bool ended = record == nullptr || record->IsEliminated() || IsGameOver(match);
    Finish();
    // No end-turn request when the player is out or the game is over.
    if (!ended)
        RequestEndTurn(context, m_sendsCommands);
}

void AiTurnAction::ExecuteCommand(const AiAction& command, uint32_t player)
{
    GameContext& context = *GetContext();
    // m_acted records whether any command other than end-turn ran; a lone end turn under pauses
    // gets its own wait first.
    if (command.type != AiActionType::EndTurn)
        m_acted = true;
    else if (context.GetComputerPauses() && !m_stop && !m_acted)
        QueuePause(kLoneEndTurnSeconds);

    const MatchFacade& match = *context.GetMatch();
    Vector<uint32_t> tileIds;
    // Node n maps to tileIds[n]; without a grid or a tile graph the list is empty.
    if (const MapGrid* grid = match.GetMapGrid())
    {
        const int32_t nodes = match.GetTileGraph() ? match.GetTileGraph()->GetTileCount() : 0;
        for (int32_t node = 0; node < nodes; ++node)
            tileIds.PushBack(grid->GetNodeTileIndex(static_cast<uint32_t>(node)));
    }
    m_queueingCommand = true;
    if (!BuildEventActions(command, static_cast<int32_t>(player), *this, GetId(), tileIds,
                           context.GetComputerPauses(), m_waitRandom))
        std::fprintf(stderr, "Computer turn: a planned command names no board tile; skipped\n");
    m_queueingCommand = false;
}

void AiTurnAction::QueuePause(float seconds)
{
    Enqueue(SharedPtr<GameEvent>(new WaitEvent(seconds)), GetId());
}

int32_t AiTurnAction::Enqueue(SharedPtr<GameEvent> event, int32_t parentActionId)
{
    // Only the plan's own commands travel; pauses stay here (the set sends
    // commands only) and eliminations every peer finds for itself.
    if (m_sendsCommands && m_queueingCommand && event)
    {
        GameContext& context = *GetContext();
        if (ActionSequencerSet* sequencers = context.GetSequencers())
            sequencers->SendCommand(context.GetMatch()->GetCurrentPlayer(), *event);
    }
    const int32_t id = GetSequencer()->Enqueue(event, parentActionId);
    // Every child id is kept, pauses and command events alike, for the done and gone checks.
    m_pauses.PushBack(id);
    return id;
}

bool AiTurnAction::AddChildToComputerTurn(const SharedPtr<GameEvent>& event)
{
    // The turn is its own computer turn, so the child is queued under it without an ancestor
    // search.
    return AcceptComputerTurnChild(event);
}

bool AiTurnAction::AcceptComputerTurnChild(const SharedPtr<GameEvent>& event)
{
    if (GetSequencer() == nullptr)
        return false;
    Enqueue(event, GetId());
    return true;
}

bool AiTurnAction::AreChildrenDone() const
{
    for (int32_t id : m_pauses)
        if (!GetSequencer()->IsCompletedOrGone(id))
            return false;
    return true;
}

bool AiTurnAction::RemoveGoneChildren()
{
    // Ids are erased from the front while gone; the first one still present stops the scan and
    // returns false.
    for (uint32_t i = 0; i < m_pauses.Size();)
    {
        if (!GetSequencer()->IsGone(m_pauses[i]))
            return false;
        m_pauses.EraseAt(i);
    }
    return true;
}
