#pragma once

#include "Core/SharedPtr.h"
#include "game/actions/board/BoardAction.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/play/WorldView.h"
#include "game/worldview/flight/ParabolicPath.h"

// Soldiers moving from the player's move source to his move target, on foot
// or by taxi. They leave the source when they take off (on foot at the start,
// by taxi at the pickup) and change the target when they arrive: they join an
// own tile, take a neutral one, or fight for an enemy's. Source, target and
// count are taken (and checked) at the start and kept to the arrival.
//
// A view that flies the taxi itself calls back at the pickup and the
// drop-off; the action then follows the taxi's phases (and a local mover's
// camera follows the taxi). Otherwise the legs LaunchTaxi returns time it.
class MoveUnitsAction final : public BoardAction
{
public:
    MoveUnitsAction(const MoveUnitsEvent& event, ActionServices& services)
        : BoardAction(services), m_event(event), m_byTaxi(event.UseTaxi())
    {
    }

    void Start() override;
    void Update() override;

    // What the flying taxi calls half way through its landings.
    void OnTaxiPickup();
    void OnTaxiDropOff();

private:
    // The taxi's calls, handed on while the action lives.
    class TaxiCalls final : public TaxiFlightListener
    {
    public:
        explicit TaxiCalls(MoveUnitsAction& action) : m_action(action) {}
        void OnTaxiPickup() override { m_action.OnTaxiPickup(); }
        void OnTaxiDropOff() override { m_action.OnTaxiDropOff(); }

    private:
        MoveUnitsAction& m_action;
    };

    // A straight horizontal glide of the rig from start to end in duration
    // seconds, slowing from startSpeed to endSpeed once.
    struct CameraMove
    {
        float duration = 0.0f;
        float startSpeed = 0.0f;
        float endSpeed = 0.0f;
        Vector3 start;
        Vector3 end;
        bool active = false;
    };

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
    // The taxi the view flies: one step of the action, and of the camera of
    // a local mover through the taxi's phases.
    void UpdateFlyingTaxi();
    void FollowTaxiWithCamera(const TaxiFlight& flight);
    void StartCameraMove(float duration, float startSpeed, float endSpeed, const Vector3& start,
                         const Vector3& end);
    void SetCameraMoveTime(float seconds);
    bool StepCameraMove();
    // A glide from a to b at speed, coming to rest at b: 1 s, or less for a
    // hop shorter than half a second at speed.
    void StartLandingGlide(const Vector3& a, const Vector3& b, const Vector3& velocity, float animationTime);
    // Every present tile's highlights go off, or come back.
    void SetAllHighlightLocks(bool locked);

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
    // The taxi the view flies (0: none) and what the action keeps of it.
    uint32_t m_taxi = 0;
    SharedPtr<TaxiCalls> m_taxiCalls;
    bool m_pickedUp = false;
    bool m_droppedOff = false;
    uint32_t m_previousPhase = 5;
    uint32_t m_taxiSound = 0;
    // The walkers' steps while they walk (0: none).
    uint32_t m_walkerSound = 0;
    float m_cameraStartDistance = 0.0f;
    float m_approachGlide = 0.0f;
    float m_cameraClock = 0.0f;
    CameraMove m_cameraMove;
    bool m_followDone = false;
};
