/*
 * Builds candidate action lists for the active player's step in the planner's search and appends
 * them, each with a score, to the candidate vector the caller passes in. GenerateAll runs a fixed
 * series of generators (soldier shifts, defences, taxi raids, finishing strikes, taxi and border
 * attacks, shots, bombardments, builds, power harvests). Each reads the snapshot's cached tile
 * sets and the predicted world of the active player or of an opponent. A list is either handed to
 * the planner's AddCandidate or AddCandidateAfter, or applied to a copy of the world with
 * ApplyActionList and scored with ScoreWorld, and a list that fails to apply is dropped. Every
 * generator polls the planner's stop request and returns early, keeping the candidates made so
 * far.
 */
#include "game/ai/CandidateGenerator.h"

#include "game/ai/AIPlanner.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiEnumerators.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileSets.h"
#include "game/ai/TileSpread.h"

#include <algorithm>

namespace
{

// Count, tile and target are narrowed to uint8_t, so any value above 255 would wrap.
AiAction Make(AiActionType type, int32_t count, int32_t tile, int32_t target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                    static_cast<uint8_t>(target)};
}

AiAction Move(int32_t count, int32_t from, int32_t to)
{
    return Make(AiActionType::MoveSoldiers, count, from, to);
}

AiAction Flight(int32_t count, int32_t from, int32_t to)
{
    return Make(AiActionType::UseTaxi, count, from, to);
}

// A list of one action.
Vector<AiAction> Only(const AiAction& action)
{
    Vector<AiAction> list;
    list.PushBack(action);
    return list;
}

// The count of each source, in source order, used as the per-slot limits for the distribution
// enumerators. Index i of the result matches sources[i], which is how the callers map amounts back
// to tiles.
Vector<int32_t> Caps(const auto& sources)
{
    Vector<int32_t> caps;
    caps.Reserve(sources.Size());
    for (const auto& source : sources)
    {
        caps.PushBack(source.count);
    }
    return caps;
}

// Soldiers of a tile, or 1 for an empty tile (one soldier takes it).
int32_t SoldiersOrOne(const AiTileRecord& tile)
{
    return tile.soldiers > 0 ? tile.soldiers : 1;
}

// Soldiers needed to take a tile against the soldiers an enemy can bring next to it.
int32_t AttackNeed(const AiTileRecord& tile, int32_t threat)
{
    // Threat plus one more soldier if there is any threat, on top of the tile's own soldiers. For
    // example, 3 soldiers against a threat of 2 give 3 + 2 + 1 = 6, while an empty tile with no
    // threat gives 0, which is clamped to 1.
    const int32_t need = tile.soldiers + threat + (threat > 0 ? 1 : 0);
    return need > 0 ? need : 1;
}

} // namespace

// m_predicted points at the active player's predicted snapshot held in the world's tile sets,
// which several generators read through Predicted().
CandidateGenerator::CandidateGenerator(AIPlanner& planner, const AIWorld& world,
                                       Vector<AiCandidate>& candidates)
    : m_planner(planner), m_world(world), m_candidates(candidates), m_sets(world.GetTileSets()),
      m_player(world.GetActivePlayer()),
      m_predicted(&world.GetTileSets().GetPredictedWorld(world.GetActivePlayer()))
{
}

bool CandidateGenerator::Stopped() const
{
    return m_planner.IsStopRequested();
}

int32_t CandidateGenerator::Hops(int32_t a, int32_t b) const
{
    return m_world.GetGraph().GetDistances().GetHops(a, b);
}

// The list is applied to a copy, so m_world itself never changes. The result tells the caller
// whether the list applied and was pushed, which GenerateTaxiAttacks uses to decide whether to try
// a larger variant.
bool CandidateGenerator::Record(const Vector<AiAction>& actions)
{
    AIWorld copy(m_world);
    if (!ApplyActionList(actions, copy))
    {
        return false;
    }
    const float score = m_planner.ScoreWorld(copy);
    Push(actions, score);
    return true;
}

void CandidateGenerator::Push(const Vector<AiAction>& actions, float score)
{
    // Built in place: the vector copies what it is given.
    m_candidates.PushBack(AiCandidate());
    AiCandidate& candidate = m_candidates.Back();
    candidate.actions = actions;
    candidate.score = score;
}

void CandidateGenerator::RecordWithBuildings(const Vector<AiAction>& actions, int32_t tile)
{
    // The scored copy stays in use after the push: each building is offered to the planner as a
    // follow-up on that copy, with the list as its prefix.
    AIWorld copy(m_world);
    if (!ApplyActionList(actions, copy))
    {
        return;
    }
    const float score = m_planner.ScoreWorld(copy);
    Push(actions, score);
    const AiActionType buildings[] = {AiActionType::BuildBarrack, AiActionType::BuildCannon,
                                      AiActionType::BuildHarvester};
    for (const AiActionType type : buildings)
    {
        m_planner.AddCandidateAfter(Make(type, 1, tile), copy, m_candidates, actions);
    }
}

// Candidates are appended in this order. Once a stop is requested, each later generator returns at
// its first check, so the earlier kinds are the most complete ones.
void CandidateGenerator::GenerateAll()
{
    GenerateSoldierShifts();
    GenerateDefences();
    GenerateTaxiHarvestRaids();
    GenerateFinishingStrikes();
    GenerateTaxiAttacks();
    GenerateBorderAttacks();
    GenerateShots();
    GenerateBombardments();
    GenerateBuilds();
    GeneratePowerHarvests();
}

// Neighbours of the target that the active player owns and that hold active soldiers, in neighbour
// order. sum is reset and then receives their total.
Vector<CandidateGenerator::Source> CandidateGenerator::CollectAttackSources(int32_t target,
                                                                            int32_t& sum) const
{
    Vector<Source> sources;
    sum = 0;
    for (const int32_t n : m_world.GetGraph().Neighbours(target))
    {
        const AiTileRecord& record = m_world.Tile(n);
        if (record.owner == m_player && record.activeSoldiers > 0)
        {
            sources.PushBack({n, record.activeSoldiers});
            sum += record.activeSoldiers;
        }
    }
    return sources;
}

Vector<CandidateGenerator::Source>
CandidateGenerator::CollectWalkingSources(int32_t target, int32_t minimumHops, int32_t& sum) const
{
    Vector<Source> sources;
    sum = 0;
    const TileSet& active = m_sets.OfUnit(UnitSetKind::TilesWithActiveSoldiersOf, m_player);
    for (const int32_t b : m_sets.OfTile(PerTileSetKind::TilesReachableOnFoot, target))
    {
        if (active.Contains(b) && Hops(target, b) >= minimumHops)
        {
            const int32_t count = m_world.Tile(b).activeSoldiers;
            sources.PushBack({b, count});
            sum += count;
        }
    }
    return sources;
}

void CandidateGenerator::GenerateSoldierShifts()
{
    // Destinations come from the predicted world, so only tiles the player still owns there
    // receive a soldier. owned is a copy of that set.
    const TileSet owned = Predicted().GetTileSets().OfPlayer(PlayerSetKind::TilesOwnedBy, m_player);
    for (const int32_t b : m_sets.OfUnit(UnitSetKind::TilesWithActiveSoldiersOf, m_player))
    {
        if (Stopped())
        {
            return;
        }
        for (const int32_t c : owned)
        {
            if (c != b)
            {
                // Every single-soldier move from a tile with active soldiers to any other such
                // tile. Whether it applies and how it scores is left to the planner's
                // AddCandidate.
                m_planner.AddCandidate(Move(1, b, c), m_world, m_candidates);
            }
        }
    }
}

void CandidateGenerator::GenerateDefences()
{
    // Tiles the active player cannot defend in its own predicted world. Each is defended
    // separately against the taxi threat to the player and against the soldier threat at that
    // tile.
    const TileSet threatened =
        Predicted().GetTileSets().Global(GlobalSetKind::TilesUndefendableByActivePlayer);
    for (const int32_t o : threatened)
    {
        if (Stopped())
        {
            return;
        }
        DefendAgainst(o, m_sets.GetTaxiThreat(m_player));
        DefendAgainst(o, m_sets.GetSoldierThreat(o));
    }
}

// Candidates that bring the defenders of tile o to one more than the threat v,
// by building soldiers there, walking soldiers in from up to five own tiles, or
// both.
void CandidateGenerator::DefendAgainst(int32_t o, int32_t v)
{
    const AiTileRecord& tile = m_world.Tile(o);
    // There is nothing to do with no threat, or when the tile is already full.
    if (v == 0 || tile.soldiers >= kMaxSoldiersPerTile)
    {
        return;
    }
    int32_t walkers = 0;
    const Vector<Source> sources = CollectWalkingSources(o, 1, walkers);
    const int32_t c = tile.soldiers;
    // room is how many soldiers the barrack can still build this turn, bounded by the per-turn
    // limit less those already built and by the space left on the tile. It is 0 without an active
    // barrack.
    const int32_t room =
        tile.barrackActive != 0
            ? std::min(kMaxSoldiersBuiltPerTurn - tile.soldiersBuiltThisTurn, kMaxSoldiersPerTile - c)
            : 0;
    // Gives up unless the tile's soldiers, the buildable ones and every walker together exceed the
    // threat, and unless the threat is below the tile limit.
    if (!(v < c + room + walkers && v < kMaxSoldiersPerTile))
    {
        return;
    }
    const auto m = static_cast<int32_t>(sources.Size());
    // Defenders are brought up to one above the threat. For example, a threat of 5 against 3
    // soldiers gives need = 3, so the tile ends with 6.
    const int32_t need = v - c + 1;
    // Soldiers built here are limited by the need, by the room and by half the player's credits.
    const int32_t builtMax = std::min({need, room, m_world.Player(m_player).credits / 2});
    // Walking help comes from every combination of one to five sources, and each subset holds
    // indices into sources.
    for (int32_t s = 1; s <= std::min(m, 5); ++s)
    {
        Vector<int32_t> subset;
        subset.Resize(static_cast<size_t>(s));
        for (bool more = FirstCombination(subset, m); more; more = NextCombination(subset, m))
        {
            // Small source lists are walked to the end; larger ones stop with the search.
            if (m >= 3 && Stopped())
            {
                return;
            }
            Vector<int32_t> caps;
            int32_t z = 0;
            for (const int32_t i : subset)
            {
                caps.PushBack(sources[static_cast<size_t>(i)].count);
                z += sources[static_cast<size_t>(i)].count;
            }
            // A subset of three or more sources is kept only when it brings more than 39 soldiers.
            // Every subset, together with the tile's soldiers and room, must exceed the threat.
            if (!((s < 3 || z > 39) && v < z + c + room))
            {
                continue;
            }
            // n soldiers are built and the rest of the need is walked in. At n == need nothing
            // walks, so only the build is recorded. At n == 0 the prefix is empty and only moves
            // follow.
            for (int32_t n = 0; n <= builtMax; ++n)
            {
                Vector<AiAction> prefix;
                if (n > 0)
                {
                    prefix.PushBack(Make(AiActionType::BuildSoldiers, n, o));
                }
                if (n == need)
                {
                    Record(prefix);
                    continue;
                }
                Vector<int32_t> amounts;
                // Each way of splitting the walking share need - n among the chosen sources within
                // their caps. Entry i of amounts belongs to source subset[i].
                for (bool ok = FirstPositiveDistribution(caps, amounts, need - n); ok;
                     ok = NextPositiveDistribution(caps, amounts))
                {
                    Vector<AiAction> list = prefix;
                    for (size_t i = 0; i < amounts.Size(); ++i)
                    {
                        list.PushBack(Move(amounts[i], sources[static_cast<size_t>(subset[i])].tile, o));
                    }
                    Record(list);
                }
            }
        }
    }
}

void CandidateGenerator::GenerateTaxiHarvestRaids()
{
    const AIPlayerSlot& me = m_world.Player(m_player);
    // A raid needs more than 4 credits and a free taxi.
    if (me.credits <= 4 || me.availableTaxis == 0)
    {
        return;
    }
    const TileSet& active = m_sets.OfUnit(UnitSetKind::TilesWithActiveSoldiersOf, m_player);
    for (const int32_t v : m_sets.Global(GlobalSetKind::TilesAlive))
    {
        if (Stopped())
        {
            return;
        }
        const AiTileRecord& target = m_world.Tile(v);
        const int32_t owner = target.owner;
        // Only enemy tiles without a harvester are raided. Neutral and own tiles are skipped.
        if (owner == m_player || owner == 0 || target.harvester != 0)
        {
            continue;
        }
        const int32_t need = SoldiersOrOne(target);
        for (const int32_t c : active)
        {
            // Neighbours are skipped because they can walk, and a source must hold enough active
            // soldiers to fly exactly the tile's soldiers (or 1).
            if (Hops(v, c) <= 1 || m_world.Tile(c).activeSoldiers < need)
            {
                continue;
            }
            Vector<AiAction> list;
            list.Reserve(2);
            list.PushBack(Flight(need, c, v));
            list.PushBack(Make(AiActionType::BuildHarvester, 1, v));
            AIWorld copy(m_world);
            if (!ApplyActionList(list, copy))
            {
                continue;
            }
            // Judged as if the owner takes the tile back and keeps the new harvester.
            AiTileRecord& raided = copy.Tile(v);
            raided.owner = static_cast<uint8_t>(owner);
            raided.activeSoldiers = 0;
            raided.harvesterActive = 0;
            raided.barrackActive = 0;
            raided.cannonActive = 0;
            raided.activeShells = 0;
            raided.soldiersBuiltThisTurn = 0;
            // The tile was edited directly rather than through ApplyAction, so the copy's cached
            // tile sets are rebuilt before scoring. Without this, ScoreWorld would read sets that
            // still show the raided state.
            copy.ResetTileSets();
            const float score = m_planner.ScoreWorld(copy);
            Push(list, score);
        }
    }
}

// For each opponent, tries to occupy every tile holding its constructables in one step, first as
// they are now and then as they will be at that opponent's turn. A strike is tried only when there
// are at least as many taxis as target tiles.
void CandidateGenerator::GenerateFinishingStrikes()
{
    const int32_t taxis = m_world.Player(m_player).availableTaxis;
    if (taxis == 0)
    {
        return;
    }
    Vector<Source> sources;
    for (const int32_t t : m_sets.OfUnit(UnitSetKind::TilesWithActiveSoldiersOf, m_player))
    {
        sources.PushBack({t, m_world.Tile(t).activeSoldiers});
    }
    // Largest first; equal counts keep the set's order.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.count > b.count; });
    if (sources.Size() > 5)
    {
        sources.Resize(5);
    }
    const auto strike = [&](const TileSet& targetSet)
    {
        Vector<Source> targets;
        for (const int32_t t : targetSet)
        {
            // Each target has to receive its soldiers, or one soldier when it is empty.
            targets.PushBack({t, SoldiersOrOne(m_world.Tile(t))});
        }
        Vector<AiAction> list;
        AssignFinishingMoves(sources, targets, taxis, static_cast<int32_t>(targets.Size()), list);
    };
    const PlayerList players = m_sets.GetPlayerList();
    for (const int32_t c : players)
    {
        if (c == m_player)
        {
            continue;
        }
        if (Stopped())
        {
            return;
        }
        const TileSet now = m_sets.OfPlayer(PlayerSetKind::TilesWithConstructablesOf, c);
        if (now.Count() > 0 && taxis >= now.Count())
        {
            strike(now);
        }
        const TileSet later =
            m_sets.GetPredictedWorld(c).GetTileSets().OfPlayer(PlayerSetKind::TilesWithConstructablesOf, c);
        // The later set is struck only when its size differs from the current one's.
        if (later.Count() != now.Count() && later.Count() > 0 && taxis >= later.Count())
        {
            strike(later);
        }
    }
}

// Tries every way to cover the open targets with the sources, walking onto
// neighbours and flying elsewhere (one taxi per flight), and records each complete
// assignment.
void CandidateGenerator::AssignFinishingMoves(Vector<Source>& sources, Vector<Source>& targets, int32_t taxis,
                                              int32_t openTargets, Vector<AiAction>& list)
{
    // Depth-first search over source and target pairs. Each step sends g = min(target left, source
    // left) soldiers, walking to a neighbour or flying elsewhere, then recurses and undoes. For
    // example, a source of 4 against a target needing 3 sends 3, closes that target and leaves the
    // source with 1.
    for (Source& source : sources)
    {
        if (source.count == 0)
        {
            continue;
        }
        for (Source& target : targets)
        {
            if (Stopped())
            {
                return;
            }
            const int32_t g = std::min(target.count, source.count);
            if (g == 0)
            {
                continue;
            }
            const bool walk = Hops(source.tile, target.tile) == 1;
            list.PushBack(walk ? Move(g, source.tile, target.tile) : Flight(g, source.tile, target.tile));
            const int32_t taxisLeft = walk ? taxis : taxis - 1;
            source.count -= g;
            target.count -= g;
            // A target counts as open until it has received its full count, and the assignment is
            // recorded when no open target is left.
            const int32_t openLeft = target.count == 0 ? openTargets - 1 : openTargets;
            if (openLeft == 0)
            {
                Record(list);
            }
            else if (taxisLeft >= openLeft)
            {
                AssignFinishingMoves(sources, targets, taxisLeft, openLeft, list);
            }
            // The undo restores list, source and target, so the next pair in the loop starts from
            // the state this step was entered with.
            list.PopBack();
            source.count += g;
            target.count += g;
        }
    }
}

void CandidateGenerator::GenerateTaxiAttacks()
{
    if (m_world.Player(m_player).availableTaxis == 0)
    {
        return;
    }
    const TileSet& active = m_sets.OfUnit(UnitSetKind::TilesWithActiveSoldiersOf, m_player);
    for (const int32_t b : m_sets.Global(GlobalSetKind::TilesAlive))
    {
        if (Stopped())
        {
            return;
        }
        if (m_world.Tile(b).owner == m_player)
        {
            continue;
        }
        // Flights carry enough to take the tile and hold it against the soldier threat there, per
        // AttackNeed.
        const int32_t need = AttackNeed(m_world.Tile(b), m_sets.GetSoldierThreat(b));
        for (const int32_t c : active)
        {
            const int32_t f = m_world.Tile(c).activeSoldiers;
            if (Hops(b, c) <= 1 || f < need)
            {
                continue;
            }
            // A second candidate flies every active soldier of the source, but only when the
            // minimal flight applied and the source has more than it.
            if (Record(Only(Flight(need, c, b))) && need < f)
            {
                Record(Only(Flight(f, c, b)));
            }
        }
    }
}

void CandidateGenerator::GenerateBorderAttacks()
{
    // The tiles just outside the active player's region border. Three kinds of attack on each
    // share the same neighbour sources and their total.
    const TileSet border = m_sets.OfPlayer(PlayerSetKind::TilesJustOutsideRegionBorderOf, m_player);
    for (const int32_t b : border)
    {
        if (Stopped())
        {
            return;
        }
        int32_t sum = 0;
        const Vector<Source> sources = CollectAttackSources(b, sum);
        GenerateHarvesterAttack(b, sources, sum);
        GenerateCombinedAttacks(b, sources, sum);
        GenerateChainAttacks(b, sources, sum);
    }
}

// The best way to take an enemy tile with exactly its soldiers from the
// neighbours, followed by a harvester on it.
void CandidateGenerator::GenerateHarvesterAttack(int32_t target, const Vector<Source>& sources, int32_t sum)
{
    const AiTileRecord& tile = m_world.Tile(target);
    // Only enemy tiles (neither own nor neutral) without a harvester qualify. The neighbours must
    // hold enough soldiers, the player must have more than 4 credits, and the tile must still
    // stand in the predicted world.
    if (tile.layers == 0 || sum < tile.soldiers || tile.harvester != 0 || tile.owner == m_player ||
        tile.owner == 0 || m_world.Player(m_player).credits <= 4 ||
        !Predicted().GetTileSets().Global(GlobalSetKind::TilesAlive).Contains(target))
    {
        return;
    }
    const Vector<int32_t> caps = Caps(sources);
    Vector<AiAction> best;
    float bestScore = 0.0f;
    Vector<int32_t> amounts;
    // Every split of exactly the tile's soldiers (or 1) among the neighbours is applied and
    // scored, and only the best-scoring list is kept. bestScore starts at 0, so a list scoring 0
    // or less is never kept.
    for (bool ok = FirstDistribution(caps, amounts, SoldiersOrOne(tile)); ok && !Stopped();
         ok = NextDistribution(caps, amounts))
    {
        Vector<AiAction> list;
        for (size_t i = 0; i < amounts.Size(); ++i)
        {
            if (amounts[i] > 0)
            {
                list.PushBack(Move(amounts[i], sources[i].tile, target));
            }
        }
        AIWorld copy(m_world);
        if (!ApplyActionList(list, copy))
        {
            continue;
        }
        const float score = m_planner.ScoreWorld(copy);
        if (score > bestScore)
        {
            best = list;
            bestScore = score;
        }
    }
    if (best.IsEmpty())
    {
        return;
    }
    // The harvester follows the best moves. Record applies the whole list again, so a build that
    // cannot be afforded or placed drops the candidate.
    best.PushBack(Make(AiActionType::BuildHarvester, 1, target));
    Record(best);
}

// Taking a tile with neighbours and soldiers from further away, enough to also
// hold it against the enemy's threat, optionally followed by a building.
void CandidateGenerator::GenerateCombinedAttacks(int32_t target, const Vector<Source>& sources, int32_t sum)
{
    const AiTileRecord& tile = m_world.Tile(target);
    if (tile.layers == 0 || sum < tile.soldiers)
    {
        return;
    }
    int32_t farSum = 0;
    const Vector<Source> far = CollectWalkingSources(target, 2, farSum);
    // n is what the attack must bring. It must be reachable from near and far soldiers together
    // and must fit on the tile.
    const int32_t n = AttackNeed(tile, m_sets.GetSoldierThreat(target));
    if (sum + farSum < n || n > kMaxSoldiersPerTile)
    {
        return;
    }
    const Vector<int32_t> nearCaps = Caps(sources);
    const Vector<int32_t> farCaps = Caps(far);
    // g is the neighbours' share and rest = n - g is the share of the far sources. The near share
    // is at least the tile's soldiers, so the neighbours can take it. For example, n = 6, farSum =
    // 4, 3 defenders and sum = 5 give g = 3, 4, 5 with rest = 3, 2, 1.
    int32_t g = std::max(n - farSum, static_cast<int32_t>(tile.soldiers));
    const int32_t l = std::min(n, sum);
    int32_t rest = n - g;
    for (; g <= l; ++g, --rest)
    {
        Vector<int32_t> nearAmounts;
        for (bool ok = FirstDistribution(nearCaps, nearAmounts, g); ok;
             ok = NextDistribution(nearCaps, nearAmounts))
        {
            Vector<int32_t> farAmounts;
            for (bool farOk = FirstDistribution(farCaps, farAmounts, std::max(rest, 0)); farOk;
                 farOk = NextDistribution(farCaps, farAmounts))
            {
                if (Stopped())
                {
                    return;
                }
                Vector<AiAction> list;
                for (size_t i = 0; i < nearAmounts.Size(); ++i)
                {
                    if (nearAmounts[i] > 0)
                    {
                        list.PushBack(Move(nearAmounts[i], sources[i].tile, target));
                    }
                }
                for (size_t i = 0; i < farAmounts.Size(); ++i)
                {
                    if (farAmounts[i] > 0)
                    {
                        list.PushBack(Move(farAmounts[i], far[i].tile, target));
                    }
                }
                // Every combination of a near split and a far split is recorded on its own and
                // again with each building after it.
                RecordWithBuildings(list, target);
            }
        }
    }
}

// Taking a tile and, in the same step, every enemy tile with soldiers next to it,
// so that none is left to strike back.
void CandidateGenerator::GenerateChainAttacks(int32_t target, const Vector<Source>& sources, int32_t sum)
{
    const AiTileRecord& tile = m_world.Tile(target);
    if (tile.layers == 0 || sum < tile.soldiers)
    {
        return;
    }
    const TileGraph& graph = m_world.GetGraph();
    Vector<int32_t> enemies;
    Vector<Vector<int32_t>> supporters;
    // The enemies are the target's neighbours that hold soldiers and are not the active player's,
    // which includes neutral tiles with soldiers. Each one's supporters are the active player's
    // tiles next to it that hold active soldiers.
    for (const int32_t e : graph.Neighbours(target))
    {
        const AiTileRecord& record = m_world.Tile(e);
        if (record.owner == m_player || record.soldiers == 0)
        {
            continue;
        }
        enemies.PushBack(e);
        // Filled in place: the vector copies what it is given.
        supporters.PushBack(Vector<int32_t>());
        Vector<int32_t>& own = supporters.Back();
        for (const int32_t s : graph.Neighbours(e))
        {
            if (m_world.Tile(s).owner == m_player && m_world.Tile(s).activeSoldiers > 0)
            {
                own.PushBack(s);
            }
        }
    }
    if (enemies.IsEmpty())
    {
        return;
    }
    Vector<int32_t> remaining0;
    // remaining tracks each tile's active soldiers not yet committed in the current list, indexed
    // by tile for all kMaxTiles tiles. This stops the same soldiers from being sent to two places.
    remaining0.Resize(kMaxTiles);
    for (int32_t t = 0; t < kMaxTiles; ++t)
    {
        remaining0[static_cast<size_t>(t)] = m_world.Tile(t).activeSoldiers;
    }
    const Vector<int32_t> caps = Caps(sources);
    Vector<int32_t> amounts;
    // The target is taken with exactly its soldiers from the neighbours, and then the enemies are
    // handled in order.
    for (bool ok = FirstDistribution(caps, amounts, tile.soldiers); ok && !Stopped();
         ok = NextDistribution(caps, amounts))
    {
        Vector<int32_t> remaining = remaining0;
        Vector<AiAction> list;
        for (size_t i = 0; i < amounts.Size(); ++i)
        {
            remaining[static_cast<size_t>(sources[i].tile)] -= amounts[i];
            if (amounts[i] > 0)
            {
                list.PushBack(Move(amounts[i], sources[i].tile, target));
            }
        }
        ExtendChainAttack(target, enemies, supporters, list, 0, remaining);
    }
}

// Handles the enemy at index, sending exactly its soldiers from its supporters' uncommitted
// soldiers in every way. Past the last enemy, the full list is recorded with buildings.
void CandidateGenerator::ExtendChainAttack(int32_t target, const Vector<int32_t>& enemies,
                                           const Vector<Vector<int32_t>>& supporters, Vector<AiAction>& list,
                                           size_t index, Vector<int32_t>& remaining)
{
    if (index == enemies.Size())
    {
        RecordWithBuildings(list, target);
        return;
    }
    const int32_t e = enemies[index];
    Vector<Source> helpers;
    for (const int32_t s : supporters[index])
    {
        if (remaining[static_cast<size_t>(s)] > 0)
        {
            helpers.PushBack({s, remaining[static_cast<size_t>(s)]});
        }
    }
    const Vector<int32_t> caps = Caps(helpers);
    Vector<int32_t> amounts;
    for (bool ok = FirstDistribution(caps, amounts, m_world.Tile(e).soldiers); ok && !Stopped();
         ok = NextDistribution(caps, amounts))
    {
        // list is cut back to mark and remaining is restored after each split, so sibling splits
        // start from the same commitments.
        const size_t mark = list.Size();
        for (size_t i = 0; i < amounts.Size(); ++i)
        {
            remaining[static_cast<size_t>(helpers[i].tile)] -= amounts[i];
            if (amounts[i] > 0)
            {
                list.PushBack(Move(amounts[i], helpers[i].tile, e));
            }
        }
        ExtendChainAttack(target, enemies, supporters, list, index + 1, remaining);
        list.Resize(mark);
        for (size_t i = 0; i < amounts.Size(); ++i)
        {
            remaining[static_cast<size_t>(helpers[i].tile)] += amounts[i];
        }
    }
}

void CandidateGenerator::GenerateShots()
{
    const TileSet cannons = m_sets.OfUnit(UnitSetKind::TilesWithActiveShellsOf, m_player);
    const TileSet alive = m_sets.Global(GlobalSetKind::TilesAlive);
    for (const int32_t b : cannons)
    {
        const int32_t k = m_world.Tile(b).activeShells;
        for (const int32_t c : alive)
        {
            if (Stopped())
            {
                return;
            }
            // Each cannon tile offers a single shell at every standing tile, including the
            // player's own, and the planner decides whether any of them is worth keeping.
            m_planner.AddCandidate(Make(AiActionType::UseShells, 1, b, c), m_world, m_candidates);
            const int32_t owner = m_world.Tile(c).owner;
            if (owner == m_player)
            {
                continue;
            }
            // Shells to flatten the tile now, and as it will be at its owner's turn.
            const int32_t f = m_world.Tile(c).layers;
            // For a neutral tile g equals f, so only the current layer count is offered. For
            // example, with f = 3, g = 2 and 4 shells, the candidates fire 1, 3 and 2 shells.
            const int32_t g = owner == 0 ? f : m_sets.GetPredictedWorld(owner).Tile(c).layers;
            if (f > 1 && k >= f)
            {
                m_planner.AddCandidate(Make(AiActionType::UseShells, f, b, c), m_world, m_candidates);
            }
            if (g > 1 && g != f && k >= g)
            {
                m_planner.AddCandidate(Make(AiActionType::UseShells, g, b, c), m_world, m_candidates);
            }
        }
    }
}

void CandidateGenerator::GenerateBombardments()
{
    const PlayerList players = m_sets.GetPlayerList();
    for (const int32_t c : players)
    {
        if (c == m_player)
        {
            continue;
        }
        if (Stopped())
        {
            return;
        }
        // The later bombardment is tried only while the opponent is still a player in its own
        // predicted world. Passing the first total lets Bombard skip a later view that needs the
        // same number of shells.
        const int32_t first = Bombard(c, m_world, 0);
        const AIWorld& later = m_sets.GetPredictedWorld(c);
        if (later.GetTileSets().GetPlayerList().Contains(c))
        {
            Bombard(c, later, first);
        }
    }
}

// Shells enough to flatten or clear every building and soldier tile of the victim
// as the view shows them, shared among p's cannons in every way; returns the
// shells needed (0 when p's cannons cannot supply them).
int32_t CandidateGenerator::Bombard(int32_t victim, const AIWorld& view, int32_t previousTotal)
{
    Vector<Source> sources;
    int32_t shells = 0;
    // The shells always come from the unchanged snapshot, even when the targets are read from a
    // predicted view.
    for (const int32_t t : m_sets.OfUnit(UnitSetKind::TilesWithActiveShellsOf, m_player))
    {
        sources.PushBack({t, m_world.Tile(t).activeShells});
        shells += m_world.Tile(t).activeShells;
    }
    Vector<Source> targets;
    int32_t total = 0;
    for (const int32_t t : view.GetTileSets().OfPlayer(PlayerSetKind::TilesWithConstructablesOf, victim))
    {
        const int32_t layers = view.Tile(t).layers;
        // Shells that clear a tile's soldiers, five soldiers per shell rounded up: 7 soldiers give
        // (7 + 4) / 5 = 2. The tile gets that many when its layers allow it, otherwise its layers.
        // For example, 12 soldiers on 2 layers need 2 shells, and 0 soldiers on 3 layers need 3.
        const int32_t killing = (view.Tile(t).soldiers + 4) / 5;
        const int32_t need = killing > 0 && layers >= killing ? killing : layers;
        total += need;
        // Returns 0 as soon as the running total passes the shells available, so no partial
        // bombardment is produced.
        if (shells < total)
        {
            return 0;
        }
        if (need > 0)
        {
            targets.PushBack({t, need});
        }
    }
    // Nothing is generated for a victim with no targets, or when the total matches the one already
    // generated from the other view.
    if (total == 0 || total == previousTotal)
    {
        return total;
    }
    const Vector<int32_t> caps = Caps(sources);
    Vector<int32_t> amounts;
    // Each split of the total over the cannons is handed out greedily over the targets in order.
    // Shots that fail to apply are left out of the candidate, so it may cover less than every
    // target.
    for (bool ok = FirstDistribution(caps, amounts, total); ok && !Stopped();
         ok = NextDistribution(caps, amounts))
    {
        Vector<Source> open = targets;
        Vector<AiAction> shots;
        for (size_t i = 0; i < amounts.Size(); ++i)
        {
            int32_t left = amounts[i];
            for (Source& target : open)
            {
                const int32_t piece = std::min(left, target.count);
                if (piece > 0)
                {
                    shots.PushBack(Make(AiActionType::UseShells, piece, sources[i].tile, target.tile));
                    left -= piece;
                    target.count -= piece;
                }
            }
        }
        AIWorld copy(m_world);
        Vector<AiAction> fired;
        for (const AiAction& shot : shots)
        {
            if (ApplyAction(shot, copy))
            {
                fired.PushBack(shot);
            }
        }
        const float score = m_planner.ScoreWorld(copy);
        Push(fired, score);
    }
    return total;
}

void CandidateGenerator::GenerateBuilds()
{
    const AIWorld& later = Predicted();
    const TileSet owned = later.GetTileSets().OfPlayer(PlayerSetKind::TilesOwnedBy, m_player);
    const TileSet dying = m_sets.Global(GlobalSetKind::TilesDying);
    bool taxiOffered = false;
    for (const int32_t c : owned)
    {
        if (Stopped())
        {
            return;
        }
        // A tile is lasting when it is not dying now or still has more than one layer in the
        // predicted world. Barracks, cannons and soldiers are offered only on lasting tiles.
        const bool lasting = !dying.Contains(c) || later.Tile(c).layers > 1;
        if (lasting)
        {
            m_planner.AddCandidate(Make(AiActionType::BuildBarrack, 1, c), m_world, m_candidates);
            m_planner.AddCandidate(Make(AiActionType::BuildCannon, 1, c), m_world, m_candidates);
        }
        if (m_world.Tile(c).barrackActive != 0)
        {
            if (lasting)
            {
                m_planner.AddCandidate(Make(AiActionType::BuildSoldiers, 1, c), m_world, m_candidates);
            }
            // Taxis are offered once per call, on the first owned tile that has an active barrack.
            if (!taxiOffered)
            {
                m_planner.AddCandidate(Make(AiActionType::BuildTaxies, 1, c), m_world, m_candidates);
                taxiOffered = true;
            }
        }
        m_planner.AddCandidate(Make(AiActionType::BuildHarvester, 1, c), m_world, m_candidates);
        m_planner.AddCandidate(Make(AiActionType::BuildShells, 1, c), m_world, m_candidates);
    }
}

void CandidateGenerator::GeneratePowerHarvests()
{
    const TileSet owned = m_sets.OfPlayer(PlayerSetKind::TilesOwnedBy, m_player);
    for (const int32_t e : owned)
    {
        if (Stopped())
        {
            return;
        }
        // Only tiles with an active harvester can power-harvest.
        if (m_world.Tile(e).harvesterActive == 0)
        {
            continue;
        }
        const AiAction harvest = Make(AiActionType::PowerHarvest, 1, e);
        AIWorld harvested(m_world);
        if (!ApplyAction(harvest, harvested))
        {
            continue;
        }
        float best = m_planner.ScoreWorld(harvested);
        Push(Only(harvest), best);

        // Soldiers on the tiles the harvest brings down walk out first, each move
        // kept while it improves the harvest's score.
        TileSet lost = owned;
        // lost holds the owned tiles that the harvest brings down, and walkers holds those of them
        // with active soldiers. Their soldiers may step to the outer ring of lost in the predicted
        // world.
        lost.Subtract(harvested.GetTileSets().Global(GlobalSetKind::TilesAlive));
        TileSet walkers = lost;
        walkers.KeepIf([this](int32_t t) { return m_world.Tile(t).activeSoldiers > 0; });
        if (walkers.IsEmpty())
        {
            continue;
        }
        const TileSet destinations = OuterRing(lost, Predicted());
        AIWorld ready(m_world);
        Vector<AiAction> moves;
        // Greedy rounds: each round tries every walker and destination pair on ready, which holds
        // the moves kept so far, and scores the move followed by the harvest. The best move that
        // beats the current best is kept. The rounds end when no move improves the score or a stop
        // is requested.
        for (;;)
        {
            bool kept = false;
            AiAction keptMove{};
            for (const int32_t c : walkers)
            {
                for (const int32_t d : destinations)
                {
                    // u is as many of c's active soldiers as d has room for, both counted in
                    // m_world.
                    const int32_t u = std::min<int32_t>(m_world.Tile(c).activeSoldiers,
                                                        kMaxSoldiersPerTile - m_world.Tile(d).soldiers);
                    if (u <= 0)
                    {
                        continue;
                    }
                    const AiAction move = Move(u, c, d);
                    if (!IsActionAffordable(move, ready) || !IsActionValid(move, ready))
                    {
                        continue;
                    }
                    AIWorld trial(ready);
                    // The move's result is not checked because it just passed the affordability
                    // and validity checks on the same state.
                    ApplyAction(move, trial);
                    if (!ApplyAction(harvest, trial))
                    {
                        continue;
                    }
                    const float score = m_planner.ScoreWorld(trial);
                    if (score > best)
                    {
                        best = score;
                        keptMove = move;
                        kept = true;
                    }
                }
            }
            if (!kept)
            {
                break;
            }
            moves.PushBack(keptMove);
            ApplyAction(keptMove, ready);
            if (Stopped())
            {
                break;
            }
        }
        if (moves.IsEmpty())
        {
            continue;
        }
        // The moves plus harvest are pushed only when the harvest raises the score of the prepared
        // world.
        const float before = m_planner.ScoreWorld(ready);
        if (ApplyAction(harvest, ready))
        {
            const float score = m_planner.ScoreWorld(ready);
            if (score > before)
            {
                moves.PushBack(harvest);
                Push(moves, score);
            }
        }
    }
}

void CandidateGenerator::GenerateEvacuations()
{
    // For each owned tile that is gone in the predicted world, offers moving one soldier, or all
    // its active soldiers when it has more than one, to every tile just outside the region border.
    const TileSet owned = m_sets.OfPlayer(PlayerSetKind::TilesOwnedBy, m_player);
    const TileSet& aliveLater = Predicted().GetTileSets().Global(GlobalSetKind::TilesAlive);
    const TileSet border = m_sets.OfPlayer(PlayerSetKind::TilesJustOutsideRegionBorderOf, m_player);
    for (const int32_t c : owned)
    {
        if (Stopped())
        {
            return;
        }
        if (aliveLater.Contains(c))
        {
            continue;
        }
        const int32_t active = m_world.Tile(c).activeSoldiers;
        for (const int32_t b : border)
        {
            if (active > 0)
            {
                m_planner.AddCandidate(Move(1, c, b), m_world, m_candidates);
            }
            if (active > 1)
            {
                m_planner.AddCandidate(Move(active, c, b), m_world, m_candidates);
            }
        }
    }
}
