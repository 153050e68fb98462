/*
 * Turns one planned computer action into the match events a player's clicks would make, after
 * checking that every graph index it uses maps to a board tile. A file-local queue appends to the
 * output list and drops the pacing waits when pacing is off. FocusThen covers the single-event
 * builds, while shell, soldier and taxi builds loop once per unit. Soldier moves and taxi flights
 * share MakeMoveEvents, which appends to the same list directly.
 */
#include "game/match/events/AiActionEvents.h"

#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/events/WaitEvent.h"

namespace
{

constexpr int32_t kFocusSelect = 0;

// Appends events to a list, with waits only when pacing.
class EventQueue
{
public:
    // Holds a reference to out, so the list must outlive the queue; events land in the order Add
    // is called.
    EventQueue(Vector<SharedPtr<GameEvent>>& out, bool pacing) : m_out(out), m_pacing(pacing) {}

    template <class E, class... Args> void Add(Args... args)
    {
        m_out.PushBack(SharedPtr<GameEvent>(MakeShared<E>(args...)));
    }

    void PacedWait(float seconds)
    {
        // Unpaced lists get no waits from here; the taxi wait is added with Add directly so that
        // it stays in an unpaced list.
        if (m_pacing)
        {
            Add<WaitEvent>(seconds);
        }
    }

    bool IsPaced() const { return m_pacing; }

private:
    Vector<SharedPtr<GameEvent>>& m_out;
    bool m_pacing;
};

// a + r / 32767 x (b - a), r the generator's next value.
float RandomFloat(Platform::CrtRandomState& random, float a, float b)
{
    // Scales the draw into the range: with a = 0.5 and b = 0.7, a draw of half of kRandMax gives
    // about 0.6.
    return a + static_cast<float>(random.Next()) / static_cast<float>(Platform::kRandMax) * (b - a);
}

bool UsesTarget(AiActionType type)
{
    // Only these three types read action.target as a second tile.
    return type == AiActionType::MoveSoldiers || type == AiActionType::UseShells ||
           type == AiActionType::UseTaxi;
}

// Focuses the tile, then queues the event E built from args.
template <class E, class... Args>
void FocusThen(EventQueue& queue, int32_t player, int32_t tile, Args... args)
{
    // The pattern is focus, a 0.8 s wait, the event, then a 0.6 s wait; both waits are dropped
    // when unpaced.
    queue.Add<TileFocusEvent>(player, tile, kFocusSelect);
    queue.PacedWait(0.8f);
    queue.Add<E>(args...);
    queue.PacedWait(0.6f);
}

} // namespace

void MakeMoveEvents(int32_t playerId, int32_t sourceTileId, int32_t targetTileId, int32_t count, bool byTaxi,
                    bool pacing, Vector<SharedPtr<GameEvent>>& out)
{
    EventQueue queue(out, pacing);
    queue.Add<TileFocusEvent>(playerId, sourceTileId, kFocusSelect);
    queue.PacedWait(0.8f);
    queue.Add<SelectUnitsEvent>(playerId, sourceTileId);
    queue.Add<SelectMoveTargetEvent>(playerId, targetTileId, true);
    queue.Add<SoldierCountEvent>(playerId, count, true, true);
    if (byTaxi)
    {
        // The taxi needs its time to arrive whether or not the turn is paced.
        queue.Add<WaitEvent>(2.0f);
    }
    queue.Add<MoveUnitsEvent>(playerId, byTaxi);
    // A taxi move already waited before MoveUnitsEvent, so only a walk gets the short paced wait
    // after it.
    if (!byTaxi)
    {
        queue.PacedWait(0.25f);
    }
    queue.Add<DeselectUnitsEvent>(playerId, false);
    queue.Add<CancelActionsEvent>();
    queue.PacedWait(0.5f);
}

bool MakeAiActionEvents(const AiAction& action, int32_t playerId, const Vector<uint32_t>& tileIds,
                        bool pacing, Platform::CrtRandomState& waitRandom, Vector<SharedPtr<GameEvent>>& out)
{
    const auto tileIdOf = [&tileIds](int32_t index, int32_t& id)
    {
        // A negative or too-large index fails the whole action before anything is appended.
        if (index < 0 || static_cast<size_t>(index) >= tileIds.Size())
        {
            return false;
        }
        id = static_cast<int32_t>(tileIds[static_cast<size_t>(index)]);
        return true;
    };
    int32_t t = 0;
    int32_t u = 0;
    // BuildTaxies buys for the player and EndTurn adds nothing, so neither of them looks up
    // action.tile.
    const bool needsTile = action.type != AiActionType::BuildTaxies && action.type != AiActionType::EndTurn;
    if ((needsTile && !tileIdOf(action.tile, t)) || (UsesTarget(action.type) && !tileIdOf(action.target, u)))
    {
        return false;
    }
    // In the build and fire loops below, a count of zero or less makes no unit events.
    const int32_t n = action.count;
    const int32_t pl = playerId;
    EventQueue queue(out, pacing);
    switch (action.type)
    {
    case AiActionType::BuildBarrack:
        FocusThen<BuildBarrackEvent>(queue, pl, t, pl, t);
        break;
    case AiActionType::BuildCannon:
        FocusThen<BuildCannonEvent>(queue, pl, t, pl, t);
        break;
    case AiActionType::BuildHarvester:
        FocusThen<BuildHarvesterEvent>(queue, pl, t, pl, t);
        break;
    case AiActionType::PowerHarvest:
        FocusThen<ManualHarvestEvent>(queue, pl, t, t);
        break;
    case AiActionType::BuildShells:
        queue.Add<TileFocusEvent>(pl, t, kFocusSelect);
        queue.PacedWait(0.8f);
        // Each shell is its own BuildShellEvent of 1, so n = 3 gives three events, each followed
        // by a paced 0.6 s wait.
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add<BuildShellEvent>(t, 1);
            queue.PacedWait(0.6f);
        }
        break;
    case AiActionType::BuildSoldiers:
        queue.Add<TileFocusEvent>(pl, t, kFocusSelect);
        queue.PacedWait(0.8f);
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add<BuildSoldierEvent>(pl, t, 1);
            // The wait lies between 0.5 and 0.7 s and is drawn only when paced, so unpaced lists
            // leave waitRandom untouched.
            if (queue.IsPaced())
            {
                queue.Add<WaitEvent>(RandomFloat(waitRandom, 0.5f, 0.7f));
            }
        }
        break;
    case AiActionType::BuildTaxies:
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add<BuildTaxiEvent>(pl);
            queue.PacedWait(0.6f);
        }
        break;
    case AiActionType::MoveSoldiers:
        MakeMoveEvents(pl, t, u, n, false, pacing, out);
        break;
    case AiActionType::UseTaxi:
        MakeMoveEvents(pl, t, u, n, true, pacing, out);
        break;
    case AiActionType::UseShells:
        queue.Add<TileFocusEvent>(pl, t, kFocusSelect);
        queue.PacedWait(0.8f);
        queue.Add<SelectCannonEvent>(pl, t);
        queue.Add<SelectFireTargetEvent>(pl, u, true);
        // A longer paced pause comes after choosing the target and before the first shot.
        queue.PacedWait(2.0f);
        for (int32_t i = 0; i < n; ++i)
        {
            queue.Add<FireShellEvent>(pl, t, u);
            // Waits go only between shots: n = 3 gives shot, wait, shot, wait, shot.
            if (i + 1 < n)
            {
                queue.PacedWait(1.0f);
            }
        }
        queue.Add<DeselectCannonEvent>(pl);
        queue.Add<CancelActionsEvent>();
        queue.PacedWait(0.6f);
        break;
    case AiActionType::EndTurn:
        // The turn action ends the turn itself.
        break;
    default:
        // Unknown types fail here, before any event is appended.
        return false;
    }
    return true;
}
