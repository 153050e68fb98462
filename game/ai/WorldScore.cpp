/*
 * ScoreWorldFor turns a snapshot into a score in [0, 1] for one player slot. It builds one cannon
 * threat table with ComputeCannonThreat and passes it to every EvaluatePlayer call. It then sets
 * p's evaluation against each other slot's through Sigmoid and mixes the mean of those results
 * with their product. EvaluatePlayer adds weighted terms read from the current snapshot's tile
 * sets and from the predicted world of the player being scored. When that player is the active
 * one, its tiles are also discounted by ThreatFactor.
 */
#include "game/ai/WorldScore.h"

#include "game/ai/AIWorld.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileSets.h"

#include <algorithm>
#include <cmath>

// Every intermediate value is a 32-bit float, as the weights were tuned that way.

namespace
{

bool IsSlot(int32_t slot)
{
    // A slot index in [0, kMaxPlayerSlots); EvaluatePlayer returns 0 for anything else before it
    // reads any set.
    return slot >= 0 && slot < kMaxPlayerSlots;
}

// The threat factor of a tile of the active player: how likely an enemy takes it
// over before the next turn, softened when the player can take it back.
float ThreatFactor(TileSets& sets, int32_t tile)
{
    float f = 1.0f;
    // The two tests multiply independently. A tile in both undefendable sets that is retakable in
    // neither gets 0.7 * 0.7 = 0.49; one retakable in both gets 0.81.
    if (sets.Global(GlobalSetKind::TilesUndefendableByActivePlayer).Contains(tile))
    {
        f *= sets.Global(GlobalSetKind::TilesRetakableByActivePlayer).Contains(tile) ? 0.9f : 0.7f;
    }
    if (sets.Global(GlobalSetKind::TilesSoldierUndefendableByActivePlayer).Contains(tile))
    {
        f *= sets.Global(GlobalSetKind::TilesSoldierRetakableByActivePlayer).Contains(tile) ? 0.9f : 0.7f;
    }
    return f;
}

// Harvesters on a set of tiles.
float Harvesters(TileSets& sets, GlobalSetKind kind)
{
    // The kHarvester field summed over the set's members.
    return static_cast<float>(sets.GetGlobalSet(kind).Sum(AiTileRecord::kHarvester));
}

} // namespace

float Sigmoid(float x)
{
    // x = 0 gives 0.5. A very negative x drives the exponential to infinity, so the result becomes
    // 0.
    return static_cast<float>(1.0 / (1.0 + std::exp(-static_cast<double>(x))));
}

float ScoreWorldFor(const AIWorld& world, int32_t p)
{
    TileSets& sets = world.GetTileSets();
    const PlayerList& list = sets.GetPlayerList();
    // The order of these checks matters: an empty list scores 1 before membership is tested, and a
    // lone remaining player scores 1 without any evaluation.
    if (list.IsEmpty())
    {
        return 1.0f;
    }
    if (!list.Contains(p))
    {
        return 0.0f;
    }
    if (list.Count() == 1)
    {
        return 1.0f;
    }
    const CannonThreatTable threat = ComputeCannonThreat(world);
    // Zero-initialised, so a slot that is skipped below, or is not in the list, counts as an
    // opponent with evaluation 0.
    float v[kMaxPlayerSlots] = {};
    for (const int32_t e : list)
    {
        // A player who is gone by the start of its next turn keeps 0.
        if (e == world.GetActivePlayer() ||
            sets.GetPredictedWorld(e).GetTileSets().GetPlayerList().Contains(e))
        {
            v[e] = EvaluatePlayer(world, e, threat);
        }
    }
    const int32_t count = static_cast<int32_t>(std::min<uint32_t>(world.GetPlayerCount(), kMaxPlayerSlots));
    float sum = 0.0f;
    float product = 1.0f;
    // Starting at 1 leaves out slot 0, the neutral slot.
    for (int32_t i = 1; i < count; ++i)
    {
        if (i == p)
        {
            continue;
        }
        // The opponent is weighted by 1.15, so equal evaluations favour the opponent. With v[p] =
        // v[i] = 1, s = Sigmoid(-0.15) ≈ 0.463.
        const float s = Sigmoid(v[p] - 1.15f * v[i]);
        sum += s;
        product *= s;
    }
    // The player count includes the neutral slot and p itself.
    const float mean = sum / static_cast<float>(world.GetPlayerCount());
    // Each s lies in (0, 1) and the mean divides by at least the number of terms, so the result
    // stays in [0, 1]. With slots neutral, p and one opponent and s = 0.5: the mean is 0.5 / 3 ≈
    // 0.167 and the result is (0.167 + 1.0) / 3 ≈ 0.389.
    return (mean + 2.0f * product) / 3.0f;
}

CannonThreatTable ComputeCannonThreat(const AIWorld& world)
{
    CannonThreatTable table;
    TileSets& sets = world.GetTileSets();
    const int32_t active = world.GetActivePlayer();
    for (const int32_t e : sets.GetPlayerList())
    {
        // The active player's cannons are judged on the current snapshot; every other player's are
        // judged on its own predicted world.
        const AIWorld& predicted = e == active ? world : sets.GetPredictedWorld(e);
        TileSets& ps = predicted.GetTileSets();
        const TileSet cannons = ps.OfUnit(UnitSetKind::TilesWithCannonsOf, e);
        for (const int32_t c : cannons)
        {
            // g is the shell share, h the base share. A safe cannon with shells and no danger
            // gives w = 1. An unsafe, dying cannon with shells gives g = 0.5 * 0.7 * 0.7 = 0.245
            // and h = 0.25 * 0.5 = 0.125, so w = 0.37.
            float g = world.Tile(c).shells > 0 ? 0.5f : 0.0f;
            float h = 0.5f;
            if (!ps.Global(GlobalSetKind::TilesSafe).Contains(c))
            {
                g *= 0.7f;
                h = 0.25f;
            }
            if (ps.OfPlayer(PlayerSetKind::TilesDyingOwnedBy, e).Contains(c))
            {
                g *= 0.7f;
                h *= 0.5f;
            }
            const PlayerSetKind dangers[] = {PlayerSetKind::TilesCriticalOwnedBy,
                                             PlayerSetKind::TilesUnderCannonThreatFor,
                                             PlayerSetKind::TilesUnderShellThreatFor};
            for (const PlayerSetKind kind : dangers)
            {
                if (ps.OfPlayer(kind, e).Contains(c))
                {
                    g *= 0.7f;
                    h *= 0.7f;
                }
            }
            // This test reads the current snapshot's sets, so it can only apply to the active
            // player's own cannons.
            if (e == active && sets.Global(GlobalSetKind::TilesUndefendableByActivePlayer).Contains(c))
            {
                const float f =
                    sets.Global(GlobalSetKind::TilesRetakableByActivePlayer).Contains(c) ? 0.9f : 0.7f;
                g *= f;
                h *= f;
            }
            const float w = g + h;
            // Tiles owned by the cannon's player are never marked. Each tile keeps the strongest
            // cannon's weight rather than a sum, so every value stays in [0, 1].
            for (const int32_t t : sets.OfTile(PerTileSetKind::TilesUnderCannonThreat, c))
            {
                if (world.Tile(t).owner != e)
                {
                    table.value[t] = std::max(table.value[t], w);
                }
            }
        }
    }
    return table;
}

float EvaluatePlayer(const AIWorld& world, int32_t p, const CannonThreatTable& threat)
{
    if (!IsSlot(p))
    {
        return 0.0f;
    }
    TileSets& sets = world.GetTileSets();
    const AIWorld& predicted = sets.GetPredictedWorld(p);
    TileSets& ps = predicted.GetTileSets();
    const bool active = p == world.GetActivePlayer();
    const TileDistances& distances = world.GetGraph().GetDistances();
    const float* V = threat.value;

    // The most taxis any other player of the list owns.
    int32_t a = 0;
    // a starts at 0, so it stays 0 when the list holds no other player.
    for (const int32_t e : sets.GetPlayerList())
    {
        if (e != p)
        {
            a = std::max(a, world.Player(e).taxis);
        }
    }
    // Only the active player's tiles are discounted; every other player's factor is 1.
    const auto factor = [&](int32_t t) { return active ? ThreatFactor(sets, t) : 1.0f; };

    const TileSet& safe = sets.Global(GlobalSetKind::TilesSafe);
    const TileSet& dying = sets.OfPlayer(PlayerSetKind::TilesDyingOwnedBy, p);
    const TileSet& barracks = sets.OfUnit(UnitSetKind::TilesWithBarracksOf, p);

    // Islands of the predicted world: the seed and the island tiles after it up to
    // the next seed.
    float K = 0.0f;
    float H = 0.0f;
    const TileSet& islands = ps.Global(GlobalSetKind::TilesIslands);
    const TileSet& seeds = ps.Global(GlobalSetKind::TilesIslandSeeds);
    for (const int32_t seed : seeds)
    {
        float s = 0.0f;
        float q = 0.0f;
        float b = 0.0f;
        bool holds = false;
        // The walk starts at the seed, which is itself a member of seeds, hence t == seed. It
        // stops at the next seed or at the end of the islands list.
        for (int32_t t = seed; t != TileSet::kAnchor && (t == seed || !seeds.Contains(t));
             t = islands.Next(t))
        {
            // Slot 0 gets no island or barrack terms. Ownership is read from the current world
            // even though the islands come from the predicted one.
            if (p == 0 || world.Tile(t).owner != p)
            {
                continue;
            }
            holds = true;
            // The cannon threat scales a tile between 0.8 (V = 1) and 1.0 (V = 0). With V = 0.5,
            // not dying and factor 1, x = 0.9.
            const float x = (0.8f + 0.2f * (1.0f - V[t])) * (dying.Contains(t) ? 0.8f : 1.0f) * factor(t);
            s += x;
            if (safe.Contains(t))
            {
                q += x;
            }
            if (world.Tile(t).barrack != 0)
            {
                const int32_t island = sets.GetIslandIndex(t);
                // y ends as the hop count to p's nearest other barrack on the same island, or 0
                // when there is none.
                int32_t y = 0;
                for (const int32_t o : barracks)
                {
                    if (o != t && sets.GetIslandIndex(o) == island)
                    {
                        const int32_t hops = distances.GetHops(t, o);
                        y = y == 0 ? hops : std::min(y, hops);
                    }
                }
                // Wider spacing scores more: y = 1 gives 0.15, y = 3 gives 10.05, and a barrack
                // with no other on its island gives 15.
                float e = y > 0 ? 15.0f * (1.0f - 0.99f / static_cast<float>(y)) : 15.0f;
                if (!safe.Contains(t))
                {
                    e *= 0.75f;
                }
                if (dying.Contains(t))
                {
                    e *= 0.37f;
                }
                e *= factor(t);
                b += e * (1.0f - 0.4f * V[t]);
            }
        }
        if (holds)
        {
            // The constant cancels the value at s = q = 0. Both terms rise with s and q, so each
            // held island adds at least 0.
            K += 0.25f * Sigmoid(4.0f * s - 4.0f) + Sigmoid(4.0f * q - 4.0f) - 1.25f * Sigmoid(-4.0f);
            // H gains nothing when b is 0.
            H += 480.0f * (Sigmoid(0.01f * b) - 0.5f);
        }
    }

    // Territory.
    const float owned = static_cast<float>(sets.OfPlayer(PlayerSetKind::TilesOwnedBy, p).Count());
    // K is at least 0, so the island term lies in [0, 200). Each dying tile cuts the owned count
    // by 0.7 before the 1.1 weight.
    const float T =
        1.1f * (owned - 0.7f * static_cast<float>(dying.Count())) + 400.0f * (Sigmoid(2.0f * K) - 0.5f);

    // Harvest, discounted by the harvesters an enemy may take over.
    float Y = 1.9f * static_cast<float>(sets.GetHarvestYield(p));
    if (active)
    {
        const float lost = Harvesters(sets, GlobalSetKind::TilesSoldierUndefendableByActivePlayer) +
                           Harvesters(sets, GlobalSetKind::TilesUndefendableByActivePlayer) -
                           0.5f * Harvesters(sets, GlobalSetKind::TilesRetakableByActivePlayer) -
                           0.5f * Harvesters(sets, GlobalSetKind::TilesSoldierRetakableByActivePlayer);
        const float all = static_cast<float>(
            sets.GetUnitSet(UnitSetKind::TilesWithHarvestersOf, p).Sum(AiTileRecord::kHarvester));
        // The 0.1 keeps the division finite when p has no harvesters. With all = 4 and lost = 2, Y
        // is multiplied by 1 - 1.4 / 4.1 ≈ 0.66.
        Y *= 1.0f - 0.7f * lost / (all + 0.1f);
    }

    // Soldiers.
    const TileSet& withSoldiers = sets.OfUnit(UnitSetKind::TilesWithSoldiersOf, p);
    const TileSet& ownedLater = ps.OfPlayer(PlayerSetKind::TilesOwnedBy, p);
    const TileSet& borderLater = ps.OfPlayer(PlayerSetKind::TilesOnRegionBorderOf, p);
    const TileSet& reaching = sets.OfPlayer(PlayerSetKind::TilesReachingNonDyingBy, p);
    const TileSet& destruction = sets.OfPlayer(PlayerSetKind::TilesUnderDestructionThreatFor, p);
    float z = 0.0f;
    for (const int32_t t : withSoldiers)
    {
        // A soldier tile no longer owned by p in the predicted world counts for only a tenth.
        const float d = (ownedLater.Contains(t) ? 1.0f : 0.1f) * (borderLater.Contains(t) ? 1.0f : 0.999f) *
                        (reaching.Contains(t) ? 1.0f : 0.5f) * (destruction.Contains(t) ? 0.9f : 1.0f);
        z += static_cast<float>(world.Tile(t).soldiers) * d * 5.0f;
    }
    // M is 0 without soldiers and approaches 200 as z grows.
    float M = 400.0f * (Sigmoid(0.01f * z) - 0.5f);
    // Counts compared with the taxis are unsigned.
    if (static_cast<uint32_t>(a) >= static_cast<uint32_t>(withSoldiers.Count()))
    {
        // With a = 0 and no soldier tiles this still applies, because 0 >= 0.
        M -= 10.0f;
    }

    const float G = 720.0f * (Sigmoid(0.01f * H) - 0.5f);
    // 0 taxis gives 200; 2 taxis gives 400 * Sigmoid(3) ≈ 381.
    const float X = 400.0f * Sigmoid(1.5f * static_cast<float>(world.Player(p).taxis));

    // Cannons, worth less the more likely they are lost.
    float U = 0.0f;
    float S = 0.0f;
    const TileSet& critical = sets.OfPlayer(PlayerSetKind::TilesCriticalOwnedBy, p);
    const TileSet& cannonThreatLater = ps.OfPlayer(PlayerSetKind::TilesUnderCannonThreatFor, p);
    const TileSet& shellThreatLater = ps.OfPlayer(PlayerSetKind::TilesUnderShellThreatFor, p);
    for (const int32_t c : sets.OfUnit(UnitSetKind::TilesWithCannonsOf, p))
    {
        const bool isSafe = safe.Contains(c);
        // An unsafe cannon keeps half the base value and 70% of the shell value. Being dying, and
        // each of the four dangers, each scale both values further.
        float u = isSafe ? 18.75f : 9.375f;
        float k = isSafe ? 15.0f : 10.5f;
        if (dying.Contains(c))
        {
            u *= 0.5f;
            k *= 0.7f;
        }
        const bool dangers[] = {critical.Contains(c), cannonThreatLater.Contains(c),
                                shellThreatLater.Contains(c), destruction.Contains(c)};
        for (const bool danger : dangers)
        {
            if (danger)
            {
                u *= 0.7f;
                k *= 0.7f;
            }
        }
        const float f = factor(c);
        u *= f;
        k *= f;
        U += u;
        if (world.Tile(c).shells > 0)
        {
            // The shell value counts only for a cannon that holds shells.
            S += k;
        }
    }

    // 0 credits gives 0; 40 credits gives 160 * (Sigmoid(1) - 0.5) ≈ 37.
    const float R = 160.0f * (Sigmoid(0.025f * static_cast<float>(world.Player(p).credits)) - 0.5f);
    // The bonus applies when p has more tiles with constructables than the strongest rival has
    // taxis.
    const float bonus =
        static_cast<uint32_t>(a) <
                static_cast<uint32_t>(sets.OfPlayer(PlayerSetKind::TilesWithConstructablesOf, p).Count())
            ? 10.0f
            : 0.0f;
    // The 0.005 scale means a term worth 200 moves the evaluation by 1 in the sigmoid arguments of
    // ScoreWorldFor.
    return 0.005f * (R + Y + T + M + G + X + U + S + bonus);
}
