#pragma once

#include "game/actions/BoardAction.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/worldview/ParabolicPath.h"

// Soldiers moving from the player's move source to his move target, on foot
// or by taxi. They leave the source when they take off (on foot at the start,
// by taxi at the pickup) and change the target when they arrive: they join an
// own tile, take a neutral one, or fight for an enemy's. Source, target and
// count are taken (and checked) at the start and kept to the arrival.
class MoveUnitsAction final : public BoardAction
{
public:
    MoveUnitsAction(const MoveUnitsEvent& event, ActionServices& services)
        : BoardAction(services), m_event(event), m_byTaxi(event.UseTaxi())
    {
    }

    void Start() override;
    void Update() override;

private:
    // The flight states of a taxi move.
    enum TaxiState : int32_t
    {
        kToPickup = 0,
        kToDropOff = 1,
        kAway = 2,
        kGone = 3,
    };

    void DepartSource();
    void ArriveAtTarget();
    void RestoreSelection();
    void PlayJingle(bool won);
    // The walkers' trail along their arc, t from 0 to 1.
    void EmitTrail(float t);
    // The camera of a local mover glides from the source to the target while
    // the taxi carries the soldiers there.
    void FollowTaxi(float elapsed);

    const MoveUnitsEvent& m_event;
    bool m_byTaxi;
    uint32_t m_player = 0;
    uint32_t m_source = 0;
    uint32_t m_target = 0;
    uint32_t m_count = 0;
    int32_t m_taxiState = kToPickup;
    ParabolicPath m_path{Vector3(), Vector3(), 0.0f};
    Vector3 m_glideStart;
    Vector3 m_glideEnd;
    // The taxi's legs in seconds: to the pickup, on to the drop-off, away.
    float m_legs[3] = {0.0f, 0.0f, 0.0f};
};
