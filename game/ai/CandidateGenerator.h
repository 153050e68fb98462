#pragma once

#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/ai/AiCandidate.h"
#include "game/ai/TileSet.h"

#include <cstddef>
#include <cstdint>

class AIPlanner;
class AIWorld;
class TileSets;

// The tactics of the computer player: proposes the candidates of one planning
// step on the snapshot S for its active player p, each scored on its own copy of
// S through the planner. Every loop over tiles (and every long enumeration) ends
// early once a stop was requested.
class CandidateGenerator
{
public:
    CandidateGenerator(AIPlanner& planner, const AIWorld& world, Vector<AiCandidate>& candidates);

    // The generators of a main step, in their fixed order.
    void GenerateAll();

    // Moving soldiers off tiles that will not survive (once nothing else improves).
    void GenerateEvacuations();

    void GenerateSoldierShifts();
    void GenerateDefences();
    void GenerateTaxiHarvestRaids();
    void GenerateFinishingStrikes();
    void GenerateTaxiAttacks();
    // Attacks on the tiles just outside p's regions.
    void GenerateBorderAttacks();
    void GenerateShots();
    void GenerateBombardments();
    void GenerateBuilds();
    void GeneratePowerHarvests();

private:
    struct Source
    {
        int32_t tile;
        int32_t count;
    };

    bool Stopped() const;
    const AIWorld& Predicted() const { return *m_predicted; }
    int32_t Hops(int32_t a, int32_t b) const;

    // Copies S, applies the list and records it with the copy's score.
    bool Record(const Vector<AiAction>& actions);
    // Appends {actions, score} to the candidates.
    void Push(const Vector<AiAction>& actions, float score);
    // Records the list and then, after it, a barrack, a cannon and a harvester on
    // the taken tile.
    void RecordWithBuildings(const Vector<AiAction>& actions, int32_t tile);

    Vector<Source> CollectAttackSources(int32_t target, int32_t& sum) const;
    Vector<Source> CollectWalkingSources(int32_t target, int32_t minimumHops, int32_t& sum) const;

    void DefendAgainst(int32_t tile, int32_t threat);
    void AssignFinishingMoves(Vector<Source>& sources, Vector<Source>& targets, int32_t taxis,
                              int32_t openTargets, Vector<AiAction>& list);
    void GenerateHarvesterAttack(int32_t target, const Vector<Source>& sources, int32_t sum);
    void GenerateCombinedAttacks(int32_t target, const Vector<Source>& sources, int32_t sum);
    void GenerateChainAttacks(int32_t target, const Vector<Source>& sources, int32_t sum);
    void ExtendChainAttack(int32_t target, const Vector<int32_t>& enemies,
                           const Vector<Vector<int32_t>>& supporters, Vector<AiAction>& list, size_t index,
                           Vector<int32_t>& remaining);
    int32_t Bombard(int32_t victim, const AIWorld& view, int32_t previousTotal);

    AIPlanner& m_planner;
    const AIWorld& m_world;
    Vector<AiCandidate>& m_candidates;
    TileSets& m_sets;
    int32_t m_player;
    const AIWorld* m_predicted;
};
