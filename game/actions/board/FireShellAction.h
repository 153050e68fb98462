#pragma once

#include "Core/OwnerPtr.h"
#include "Math/Vector3.h"
#include "game/actions/board/BoardAction.h"
#include "game/actions/services/ActionTileSounds.h"
#include "game/match/events/FireShellEvent.h"

// A cannon's shot: the turret turns to the target, the barrel aims, the shell
// leaves (one shell fewer on the source) and flies; at its impact it kills
// soldiers on the target and cracks it as a chain of its own. The shot is
// complete (eliminations checked, the queue released) once the turret is back
// and the impact and its crack are done, whatever the turret's timing. A view
// that flies the shell itself reports its landing; otherwise the flight time
// LaunchShell returns times it.
class FireShellAction final : public BoardAction
{
public:
    FireShellAction(const FireShellEvent& event, ActionServices& services);

    void Start() override;
    void Update() override;
    // The crack and collapses of the impact share the shot's tile sounds and
    // rumble.
    ActionTileSounds* GetOwnTileSounds() override { return m_sounds.Get(); }

    // The turret's yaw in radians towards a target at (dx, dz) from the
    // pivot: acos(-d.x) for the normalised direction d, taken as a full turn
    // less that when d.z < 0 (0 along -x, 90 degrees along +z). No direction
    // gives 0.
    static float ComputeTargetYaw(float dx, float dz);

private:
    void UpdateTurret(float step);
    void UpdateBarrel(float elapsed);
    void UpdateShot(float elapsed);
    void Impact();
    bool HasShellLanded();
    // The cannon's sounds at the source: its turret turning, its shot.
    void PlayMoveSound();
    void FadeMoveSound();
    void UpdateCamera();

    const FireShellEvent& m_event;
    OwnerPtr<ActionTileSounds> m_sounds;
    uint32_t m_source = 0;
    uint32_t m_target = 0;
    int32_t m_turretPhase = 0;
    int32_t m_barrelPhase = 0;
    bool m_fired = false;
    bool m_landed = false;
    bool m_impactDone = false;
    int32_t m_crack = 0;
    float m_yaw = 0.0f;
    float m_targetYaw = 0.0f;
    float m_flightTime = 0.0f;
    float m_flightElapsed = 0.0f;
    uint32_t m_faction = 4;
    uint32_t m_shell = 0;
    float m_aimAngle = 0.0f;
    uint32_t m_moveSound = 0;
    // A local shooter's camera glides over both tiles in the first half
    // second.
    bool m_cameraGlide = false;
    Vector3 m_cameraStart;
    Vector3 m_cameraTarget;
    float m_cameraElapsed = 0.0f;
};
