/*
 * Turns one planner action into the game events that replay it, queued in the sequencer under the
 * parent action id. The action's tile indices are mapped to ids through tileIds before anything is
 * queued, so a bad index or an unhandled type queues nothing and returns false. Most actions first
 * focus their tile. Waits are added only when pacing, except the taxi's arrival wait.
 */
#include "game/ai/PlanExecutor.h"

#include "game/ai/AiEventSequencer.h"

namespace
{

constexpr int32_t kFocusSelect = 0;

// Queues events under one parent, with waits only when pacing.
class EventQueue
{
public:
    EventQueue(AiEventSequencer& sequencer, int32_t parent, bool pacing)
        : m_sequencer(sequencer), m_parent(parent), m_pacing(pacing)
    {
    }

    // Every event of one queue goes under the same parent id.
    void Add(const AiGameEvent& event) { m_sequencer.Enqueue(event, m_parent); }

    void PacedWait(float seconds)
    {
        if (m_pacing)
        {
            Add(AiGameEvent::Wait(seconds));
        }
    }

    bool IsPaced() const { return m_pacing; }

private:
    AiEventSequencer& m_sequencer;
    int32_t m_parent;
    bool m_pacing;
};

// a + r / 32767 x (b - a), r the generator's next value.
float RandomFloat(Platform::CrtRandomState& random, float a, float b)
{
    return a + static_cast<float>(random.Next()) / static_cast<float>(Platform::kRandMax) * (b - a);
}

bool UsesTarget(AiActionType type)
{
    // The action types that read action.target; the others use only action.tile.
    return type == AiActionType::MoveSoldiers || type == AiActionType::UseShells || type == AiActionType::UseTaxi;
}

void FocusThen(EventQueue& queue, int32_t player, int32_t tile, const AiGameEvent& event)
{
    // The shape of every single-event action: focus, 0.8 s, the event, 0.6 s, so a paced build
    // waits 1.4 s in all.
    queue.Add(AiGameEvent::TileFocus(player, tile, kFocusSelect));
    queue.PacedWait(0.8f);
    queue.Add(event);
    queue.PacedWait(0.6f);
}

} // namespace

// Selects the source's units, picks the target and the count, moves, then clears the selection.
// Paced waits total 1.55 s on foot; by taxi they total 1.3 s plus the unconditional 2 s.
void BuildMoveEventActions(int32_t playerId, int32_t sourceTileId, int32_t targetTileId, int32_t count, bool byTaxi,
                           bool pacing, AiEventSequencer& sequencer, int32_t parentActionId)
{
    EventQueue queue(sequencer, parentActionId, pacing);
    queue.Add(AiGameEvent::TileFocus(playerId, sourceTileId, kFocusSelect));
    queue.PacedWait(0.8f);
    queue.Add(AiGameEvent::SelectUnits(playerId, sourceTileId));
    queue.Add(AiGameEvent::SelectMoveTarget(playerId, true, targetTileId));
    queue.Add(AiGameEvent::SoldierCount(playerId, count, true, true));
    if (byTaxi)
    {
        // The taxi needs its time to arrive whether or not the turn is paced.
        queue.Add(AiGameEvent::Wait(2.0f));
    }
    queue.Add(AiGameEvent::MoveUnits(playerId, byTaxi));
    if (!byTaxi)
    {
        // Only a walking move waits after moving; the taxi has already waited before the move.
        queue.PacedWait(0.25f);
    }
    queue.Add(AiGameEvent::DeselectUnits(playerId, false));
    queue.Add(AiGameEvent::CancelActions());
    queue.PacedWait(0.5f);
}

bool BuildEventActions(const AiAction& action, int32_t playerId, AiEventSequencer& sequencer, int32_t parentActionId,
                       const Vector<uint32_t>& tileIds, bool pacing, Platform::CrtRandomState& waitRandom)
{
    // Fails for a negative index or one past the end of tileIds, leaving id untouched.
    const auto tileIdOf = [&tileIds](int32_t index, int32_t& id) {
        if (index < 0 || static_cast<size_t>(index) >= tileIds.Size())
        {
            return false;
        }
        id = static_cast<int32_t>(tileIds[static_cast<size_t>(index)]);
        return true;
    };
    int32_t t = 0;
    int32_t u = 0;
    // Taxi builds and turn ends name no tile, so their tile index is not checked.
    const bool needsTile = action.type != AiActionType::BuildTaxies && action.type != AiActionType::EndTurn;
    // Validation runs before the queue is made, so a rejected action leaves the sequencer
    // untouched.
    if ((needsTile && !tileIdOf(action.tile, t)) || (UsesTarget(action.type) && !tileIdOf(action.target, u)))
    {
        return false;
    }
    const int32_t n = action.count;
    const int32_t pl = playerId;
    EventQueue queue(sequencer, parentActionId, pacing);
    switch (action.type)
    {
    case AiActionType::BuildBarrack:
        FocusThen(queue, pl, t, AiGameEvent::BuildBarrack(pl, t));
        break;
    case AiActionType::BuildCannon:
        FocusThen(queue, pl, t, AiGameEvent::BuildCannon(pl, t));
        break;
    case AiActionType::BuildHarvester:
        FocusThen(queue, pl, t, AiGameEvent::BuildHarvester(pl, t));
        break;
    case AiActionType::PowerHarvest:
        FocusThen(queue, pl, t, AiGameEvent::ManualHarvest(t));
        break;
    case AiActionType::BuildShells:
        queue.Add(AiGameEvent::TileFocus(pl, t, kFocusSelect));
        queue.PacedWait(0.8f);
        // One event per shell; a count of 0 or less queues the focus alone.
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add(AiGameEvent::BuildShell(t, 1));
            queue.PacedWait(0.6f);
        }
        break;
    case AiActionType::BuildSoldiers:
        queue.Add(AiGameEvent::TileFocus(pl, t, kFocusSelect));
        queue.PacedWait(0.8f);
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add(AiGameEvent::BuildSoldier(pl, t, 1));
            if (queue.IsPaced())
            {
                // Drawn only when paced, so waitRandom advances once per paced soldier and never
                // on unpaced turns.
                queue.Add(AiGameEvent::Wait(RandomFloat(waitRandom, 0.5f, 0.7f)));
            }
        }
        break;
    case AiActionType::BuildTaxies:
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add(AiGameEvent::BuildTaxi(pl));
            queue.PacedWait(0.6f);
        }
        break;
    case AiActionType::MoveSoldiers:
        // Moves build their own queue on the same sequencer and parent, so this queue stays unused
        // for them.
        BuildMoveEventActions(pl, t, u, n, false, pacing, sequencer, parentActionId);
        break;
    case AiActionType::UseTaxi:
        BuildMoveEventActions(pl, t, u, n, true, pacing, sequencer, parentActionId);
        break;
    case AiActionType::UseShells:
        queue.Add(AiGameEvent::TileFocus(pl, t, kFocusSelect));
        queue.PacedWait(0.8f);
        queue.Add(AiGameEvent::SelectCannon(pl, t));
        queue.Add(AiGameEvent::SelectFireTarget(pl, true, u));
        queue.PacedWait(2.0f);
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add(AiGameEvent::FireShell(pl, t, u));
            // Waits come only between shots: three shells get two 1 s waits.
            if (i + 1 < n)
            {
                queue.PacedWait(1.0f);
            }
        }
        // The cannon is deselected even when the count is 0 and nothing was fired.
        queue.Add(AiGameEvent::DeselectCannon(pl));
        queue.Add(AiGameEvent::CancelActions());
        queue.PacedWait(0.6f);
        break;
    case AiActionType::EndTurn:
        // The turn action ends the turn itself.
        break;
    default:
        return false;
    }
    return true;
}
