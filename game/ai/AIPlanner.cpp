/*
 * Runs the computer player's turn search and then tidies the plan it produced. Think works on a
 * detached copy and repeats steps. In each step a CandidateGenerator, given this planner, fills
 * the candidates, ChooseCandidate picks one, and its actions go through AppendToPlan and are
 * applied to the copy. Main steps run first, then evacuation-only steps. With merging on,
 * SimplifyMoves, ReorderByDistance and SimplifyMoves again rewrite the plan, each change kept only
 * when it still leads to the same snapshot. An end of turn closes the plan. Every scoring passes
 * through ScoreWorld, which calls the listener back on a countdown.
 */
#include "game/ai/AIPlanner.h"

#include "game/ai/AIWorld.h"
#include "game/ai/AiRules.h"
#include "game/ai/CandidateGenerator.h"
#include "game/ai/ChooseCandidate.h"
#include "game/ai/PlannerListener.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileSets.h"
#include "game/ai/WorldScore.h"

#include <limits>

namespace
{

bool IsInGame(const AIWorld& world, int32_t slot)
{
    // The tile-set player list is read here, so the call builds the snapshot's tile-set cache if
    // it has none.
    return world.GetTileSets().GetPlayerList().Contains(slot);
}

// Applies the actions of `plan` from `first` on, skipping moves of no soldiers;
// false at the first that fails.
bool ApplyFrom(const Vector<AiAction>& plan, size_t first, AIWorld& world)
{
    for (size_t i = first; i < plan.Size(); ++i)
    {
        // Zero-count moves are the ones FoldMoves emptied and SimplifyMoves has not yet erased;
        // replaying must ignore them.
        if (plan[i].count == 0 && plan[i].type == AiActionType::MoveSoldiers)
        {
            continue;
        }
        if (!ApplyAction(plan[i], world))
        {
            return false;
        }
    }
    return true;
}

// Every count FoldMoves passes in fits in a byte. Each count is at most 255, a difference of two
// is too, and FoldMoves checks the sum before calling.
AiAction Move(int32_t count, int32_t from, int32_t to)
{
    return AiAction{AiActionType::MoveSoldiers, static_cast<uint8_t>(count), static_cast<uint8_t>(from),
                    static_cast<uint8_t>(to)};
}

// Folds a later move p2 into r when one of the rules fits: p2 moves back, relays
// r's soldiers on, feeds r's source, or repeats r. r's count becomes 0. False when
// no rule fits (or a count would not fit the action).
bool FoldMoves(AiAction& r, AiAction& p2)
{
    const int32_t x = r.count;
    const int32_t y = p2.count;
    const int32_t a = r.tile;
    const int32_t b = r.target;
    const int32_t e = p2.tile;
    const int32_t f = p2.target;
    // p2 undoes r. With r = 5 A→B and p2 = 3 B→A, p2 becomes 2 A→B. With p2 = 7 B→A, it becomes 2
    // B→A. Equal counts leave a zero move B→A, which replays skip.
    if (e == b && f == a)
    {
        p2 = y < x ? Move(x - y, a, b) : Move(y - x, b, a);
    }
    else if (e == b && f != a && x == y)
    {
        p2 = Move(x, a, f);
    }
    else if (e != b && f == a && x == y)
    {
        p2 = Move(x, e, b);
    }
    else if (e == a && f == b)
    {
        if (x + y > std::numeric_limits<uint8_t>::max())
        {
            return false;
        }
        p2 = Move(x + y, a, b);
    }
    else
    {
        return false;
    }
    // Only r is emptied; p2 carries the result. The caller restores both when the check fails.
    r.count = 0;
    return true;
}

// Moves the action at `from` to `to`, shifting the ones between by one place.
void MoveAction(Vector<AiAction>& plan, size_t from, size_t to)
{
    // With from = 5 and to = 2, the entries at 2..4 slide to 3..5 and the moved action lands at 2.
    // Only one of the two loops runs.
    const AiAction moved = plan[from];
    for (size_t k = from; k > to; --k)
    {
        plan[k] = plan[k - 1];
    }
    for (size_t k = from; k < to; ++k)
    {
        plan[k] = plan[k + 1];
    }
    plan[to] = moved;
}

} // namespace

AIPlanner::AIPlanner() : m_timer(CreateTimer()) {}

AIPlanner::~AIPlanner() = default;

float AIPlanner::UpdateElapsed()
{
    // Outside a Think, m_elapsed stays at the last run's duration.
    if (m_timing)
    {
        m_timer->Update();
        m_elapsed = m_timer->GetElapsed() - m_startTime;
    }
    return m_elapsed;
}

float AIPlanner::ScoreWorld(const AIWorld& world)
{
    // If OnCheck returns 3, the countdown goes 3, 2, 1, and the listener is called again on the
    // third scoring after. A return of 1 or less calls it at every scoring.
    if (m_listener != nullptr && m_timing)
    {
        if (m_checkCountdown > 1)
        {
            --m_checkCountdown;
        }
        else
        {
            m_checkCountdown = m_listener->OnCheck(*this);
        }
    }
    return ScoreWorldFor(world, world.GetActivePlayer());
}

bool AIPlanner::AddCandidate(const AiAction& action, const AIWorld& world, Vector<AiCandidate>& candidates)
{
    // An empty prefix, so the candidate holds the action alone.
    return AddCandidateAfter(action, world, candidates, Vector<AiAction>());
}

bool AIPlanner::AddCandidateAfter(const AiAction& action, const AIWorld& world,
                                  Vector<AiCandidate>& candidates, const Vector<AiAction>& prefix)
{
    // An unaffordable or invalid action leaves the candidate list untouched.
    if (!IsActionAffordable(action, world) || !IsActionValid(action, world))
    {
        return false;
    }
    AIWorld copy(world);
    // The score is that of `world` after this one action. With a prefix, `world` must already be
    // past it.
    ApplyAction(action, copy);
    const float score = ScoreWorld(copy);
    // Built in place: the vector copies what it is given.
    candidates.PushBack(AiCandidate());
    AiCandidate& candidate = candidates.Back();
    candidate.actions.Reserve(prefix.Size() + 1);
    for (const AiAction& before : prefix)
    {
        candidate.actions.PushBack(before);
    }
    candidate.actions.PushBack(action);
    candidate.score = score;
    return true;
}

void AIPlanner::AppendToPlan(const AiAction& action)
{
    if (!m_plan.IsEmpty() && m_mergeRepeats)
    {
        // If the last action is 3 A→B and the new one is 2 A→B, the last becomes 5 A→B. Were the
        // sum over 255, both would be kept.
        AiAction& last = m_plan.Back();
        if (last.type == action.type && last.tile == action.tile && last.target == action.target &&
            last.count + action.count <= std::numeric_limits<uint8_t>::max())
        {
            last.count = static_cast<uint8_t>(last.count + action.count);
            return;
        }
    }
    m_plan.PushBack(action);
}

void AIPlanner::Think(const AIWorld& world)
{
    m_timer->Update();
    m_startTime = m_timer->GetElapsed();
    m_elapsed = 0.0f;
    // A countdown of 0 makes the first scoring of the run call OnCheck.
    m_checkCountdown = 0;
    m_plan.Clear();
    // A stop request applies to a single run: one left over from a previous run is cleared here.
    m_stopRequested.store(false, std::memory_order_relaxed);
    m_timing = true;
    if (m_listener != nullptr)
    {
        m_listener->OnStart(*this);
    }

    // Everything below works on a copy that shares no counted object with the
    // caller's snapshot.
    const AIWorld start = world.MakeDetachedCopy();
    // `start` stays untouched as the post-passes' starting point; `current` takes every chosen
    // action.
    AIWorld current(start);
    const int32_t p = current.GetActivePlayer();

    Vector<AiCandidate> candidates;
    const auto takeStep = [&](bool evacuationsOnly)
    {
        // A main step scores the snapshot before its candidates, an evacuation step
        // after them; under a check budget this decides which scoring is the last.
        float score = 0.0f;
        candidates.Clear();
        CandidateGenerator generator(*this, current, candidates);
        if (evacuationsOnly)
        {
            generator.GenerateEvacuations();
            score = ScoreWorld(current);
        }
        else
        {
            score = ScoreWorld(current);
            generator.GenerateAll();
        }
        // ChooseCandidate gets the snapshot's own score to compare against. A negative result
        // means nothing was chosen, which ends that phase.
        const int32_t chosen = ChooseCandidate(candidates, score, current);
        if (chosen < 0)
        {
            return false;
        }
        // A candidate may carry a prefix, so all its actions go to the plan and the snapshot in
        // order.
        for (const AiAction& action : candidates[static_cast<size_t>(chosen)].actions)
        {
            AppendToPlan(action);
            ApplyAction(action, current);
        }
        return true;
    };
    // Each phase also ends once the player is out or a stop is requested.
    while (IsInGame(current, p) && !IsStopRequested() && takeStep(false))
    {
    }
    while (IsInGame(current, p) && !IsStopRequested() && takeStep(true))
    {
    }

    if (m_mergeRepeats)
    {
        SimplifyMoves(start, current);
        ReorderByDistance(start, current);
        // The second pass runs on the reordered plan, where moves that now sit apart differently
        // may fold.
        SimplifyMoves(start, current);
    }

    // The end of turn is pushed directly, bypassing merging, and only when it is affordable and
    // valid for a player still in the game.
    const AiAction endTurn{AiActionType::EndTurn, 1, 0, 0};
    if (IsInGame(current, p) && IsActionAffordable(endTurn, current) && IsActionValid(endTurn, current))
    {
        m_plan.PushBack(endTurn);
    }

    // The final reading is taken before timing stops, so UpdateElapsed keeps returning this run's
    // duration afterwards.
    UpdateElapsed();
    m_timing = false;
    if (m_listener != nullptr)
    {
        m_listener->OnFinish(*this);
    }
}

void AIPlanner::SimplifyMoves(const AIWorld& start, const AIWorld& planned)
{
    // `q` is always the snapshot just before plan[i]; it advances only past kept actions.
    AIWorld q(start);
    size_t i = 0;
    while (i < m_plan.Size())
    {
        if (m_plan[i].type != AiActionType::MoveSoldiers)
        {
            ApplyAction(m_plan[i], q);
            ++i;
            continue;
        }
        for (size_t j = i + 1; j < m_plan.Size(); ++j)
        {
            if (m_plan[j].type != AiActionType::MoveSoldiers)
            {
                continue;
            }
            const AiAction oldR = m_plan[i];
            const AiAction oldP2 = m_plan[j];
            if (!FoldMoves(m_plan[i], m_plan[j]))
            {
                continue;
            }
            AIWorld check(q);
            // The tail from i is replayed on `q` and compared, ignoring activity, with the planned
            // snapshot. The first fold that passes is kept.
            if (ApplyFrom(m_plan, i, check) && check.EqualsIgnoringActivity(planned))
            {
                break;
            }
            m_plan[i] = oldR;
            m_plan[j] = oldP2;
        }
        // A move left at zero count is erased. `i` and `q` stay put, so the next action is
        // examined in its place.
        if (m_plan[i].count != 0)
        {
            ApplyAction(m_plan[i], q);
            ++i;
        }
        else
        {
            m_plan.EraseAt(i);
        }
    }
}

void AIPlanner::ReorderByDistance(const AIWorld& start, const AIWorld& planned)
{
    const TileDistances& distances = start.GetGraph().GetDistances();
    AIWorld q(start);
    for (size_t i = 0; i + 1 < m_plan.Size(); ++i)
    {
        const AiAction& r = m_plan[i];
        ApplyAction(r, q);
        // A move-kind action ends at its target, so distances are measured from there; any other
        // action is measured from its tile.
        const int32_t from = IsMoveKindAction(r) ? r.target : r.tile;
        const int32_t d0 = distances.GetHops(from, m_plan[i + 1].tile);
        size_t searchFrom = i + 2;
        for (;;)
        {
            // The nearest later action strictly nearer than the next one; ties keep
            // the earlier.
            size_t best = m_plan.Size();
            // If the next action is 4 hops away and later ones are at 2 and 3 hops, the one at 2
            // is tried first.
            int32_t bestHops = d0;
            for (size_t k = searchFrom; k < m_plan.Size(); ++k)
            {
                const int32_t hops = distances.GetHops(from, m_plan[k].tile);
                if (hops < bestHops)
                {
                    best = k;
                    bestHops = hops;
                }
            }
            if (best == m_plan.Size())
            {
                break;
            }
            MoveAction(m_plan, best, i + 1);
            AIWorld check(q);
            bool applies = true;
            for (size_t k = i + 1; k < m_plan.Size() && applies; ++k)
            {
                // `q` already includes plan[i], so the replay starts at i + 1 and must match the
                // planned snapshot exactly.
                applies = ApplyAction(m_plan[k], check);
            }
            if (applies && check.Equals(planned))
            {
                break;
            }
            MoveAction(m_plan, i + 1, best);
            // The order is restored, and the search resumes beyond the rejected action.
            searchFrom = best + 1;
        }
    }
}
