/*
 * Plays a cannon shot from its event and applies it to the board. Start checks both tiles, fixes
 * the turret yaw and the faction, and may set up a camera glide. Update then drives, every frame
 * and in this order, the camera, the shared timer, the rumble, the turret, the barrel and the
 * shot. The timer runs only once the turret has reached its aim, so every cannon frame rule counts
 * from the fire animation. Firing takes a shell from the source, and the impact kills soldiers and
 * queues a crack child, which both completion and Finish wait on.
 */
#include "game/actions/board/FireShellAction.h"

#include <algorithm>
#include <cmath>

#include "Core/String.h"
#include "Math/NumericFunctions.h"
#include "game/actions/board/BoardCommandChecks.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionAudio.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{

// A cannon rule's frame number in seconds; 0 when the frame rate is not
// positive.
float FrameTime(float frame)
{
    // Example: frame 12 at 30 fps gives 0.4 seconds.
    const float fps = GeneralProperties::GetAnimationFps();
    return fps > 0.0f ? frame / fps : 0.0f;
}

// (elapsed - begin) / (end - begin) clamped to [0, 1]; 1 once elapsed reaches
// an empty span.
float Progress(float elapsed, float begin, float end)
{
    // Example: with begin 10 and end 20, elapsed 15 gives 0.5 and elapsed 25 gives 1. With begin
    // and end both 10, elapsed 9 gives 0 and elapsed 10 gives 1.
    if (!(end > begin))
        return elapsed >= begin ? 1.0f : 0.0f;
    return std::fmin(std::fmax((elapsed - begin) / (end - begin), 0.0f), 1.0f);
}
} // namespace

float FireShellAction::ComputeTargetYaw(float dx, float dz)
{
    const float length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0.0f))
        return 0.0f;
    // The clamp keeps rounding from pushing acos outside its domain. Example: (0, 1) gives acos(0)
    // = 90 degrees, pi/2; (0, -1) gives 90, then 270 degrees, 3pi/2; (1, 0) gives acos(-1), pi.
    float degrees = std::acos(std::fmin(std::fmax(-dx / length, -1.0f), 1.0f)) * 180.0f / kPi;
    if (dz < 0.0f)
        degrees = 360.0f - degrees;
    return degrees * kPi / 180.0f;
}

FireShellAction::FireShellAction(const FireShellEvent& event, ActionServices& services)
    : BoardAction(services), m_event(event), m_sounds(services.audio->CreateTileSounds())
{
}

void FireShellAction::Start()
{
    if (FinishWithoutBoard())
        return;
    // Without the exclusive lock and with no parent, Start returns before SetStarted, so the
    // action stays unstarted.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    MatchFacade& match = Match();
    const Tile* source = TileAt(m_event.GetSourceTileId());
    const Tile* target = TileAt(m_event.GetTargetTileId());
    // Never a shot without both tiles or at its own source, in any mode.
    bool holds = source != nullptr && target != nullptr && source != target;
    // With command checks off, only the tile test above decides; with them on, MayFire must also
    // allow this player's shot.
    if (holds && AreCommandsChecked(*GetContext()))
        holds = MayFire(match, m_event.GetPlayerId(), m_event.GetSourceTileId(), m_event.GetTargetTileId());
    if (!holds)
    {
        Skip(m_event, match.GetCurrentPlayer());
        return;
    }
    m_source = source->GetIndex();
    m_target = target->GetIndex();
    // The listener hears of the shot as soon as it is accepted, before any animation plays.
    GetContext()->GetListener()->OnShellFired(m_source, m_target);
    const Vector3 pivot = View().GetTurretPivot(*source);
    const Vector3 aim = View().GetTileAnchorPosition(*target);
    // The fire animation is chosen for the aim, and some turn the turret a
    // little further.
    m_targetYaw = View().PrepareFireAnimation(*source, ComputeTargetYaw(aim.x - pivot.x, aim.z - pivot.z));
    m_faction = OwnerFaction(match, *source);
    m_sounds->Init(static_cast<int32_t>(m_faction), false);
    // Neither tile keeps a highlight lock through the shot.
    View().SetHighlightLock(*source, false);
    View().SetHighlightLock(*target, false);
    const Player* shooter =
        m_event.GetPlayerId() >= 0 ? match.GetPlayer(static_cast<uint32_t>(m_event.GetPlayerId())) : nullptr;
    if (shooter != nullptr && shooter->IsLocal())
    {
        // The centre of both tiles' boxes, at the camera's height.
        m_cameraGlide = true;
        m_cameraStart = View().GetCameraRigPosition();
        const Vector3 from = View().GetTileAnchorPosition(*source);
        m_cameraTarget = Vector3{(from.x + aim.x) * 0.5f, m_cameraStart.y, (from.z + aim.z) * 0.5f};
    }
    SetStarted(true);
}

void FireShellAction::UpdateTurret(float step)
{
    WorldView& view = View();
    const Tile& source = *TileAt(m_source);
    // Turret phases: 0 starts the move sound, 1 turns to the aim, 2 waits for the return frame,
    // and 3 turns back to 0.
    switch (m_turretPhase)
    {
    case 0:
        m_turretPhase = 1;
        PlayMoveSound();
        [[fallthrough]];
    case 1:
    {
        // The short way round: beyond half a turn the turret turns back.
        const float goal = m_targetYaw <= kPi ? m_targetYaw : m_targetYaw - 2.0f * kPi;
        if (step <= 0.0f)
            m_yaw = goal;
        else
            m_yaw = goal >= 0.0f ? std::fmin(m_yaw + step, goal) : std::fmax(m_yaw - step, goal);
        view.SetTurretRotation(source, m_yaw);
        if (m_yaw == goal)
        {
            m_turretPhase = 2;
            FadeMoveSound();
            view.PlayFireAnimation(source);
            // Starting the timer here is what lets UpdateBarrel and UpdateShot advance; until then
            // both return early.
            m_timer.SetRunning(true);
        }
        break;
    }
    case 2:
        if (m_timer.GetElapsed() >= FrameTime(CannonProperties::GetTurretReturnBeginFrame()))
        {
            m_turretPhase = 3;
            PlayMoveSound();
        }
        break;
    default:
        if (m_yaw != 0.0f)
        {
            m_yaw = step <= 0.0f
                        ? 0.0f
                        : (m_yaw > 0.0f ? std::fmax(m_yaw - step, 0.0f) : std::fmin(m_yaw + step, 0.0f));
            view.SetTurretRotation(source, m_yaw);
        }
        // This runs every frame at rest, but FadeMoveSound clears the id, so the fade happens only
        // once.
        if (m_yaw == 0.0f)
            FadeMoveSound();
        break;
    }
}

void FireShellAction::UpdateBarrel(float elapsed)
{
    if (!m_timer.IsRunning())
        return;
    const float aimBegin = FrameTime(CannonProperties::GetBarrelAimBeginFrame());
    const float aimEnd = FrameTime(CannonProperties::GetBarrelAimEndFrame());
    const float returnBegin = FrameTime(CannonProperties::GetBarrelReturnBeginFrame());
    const float returnEnd = FrameTime(CannonProperties::GetBarrelReturnEndFrame());
    const Tile& source = *TileAt(m_source);
    // The barrel steps are separate ifs, so one long frame may pass through several phases. The
    // aim angle is read only once here and scales both tilts.
    if (m_barrelPhase == 0 && elapsed >= aimBegin)
    {
        m_barrelPhase = 1;
        m_aimAngle = View().GetShellBarrelAngle(source, *TileAt(m_target));
        const char* fire = m_faction == 2 ? "_cannon_fire_front" : "_cannon_fire";
        Services().audio->Play3D(
            StringId(String::ConcatCString(String(FactionNamePrefix(m_faction)), fire).CStr()),
            View().GetTurretPivot(source));
    }
    // The barrel tilts up to the shell's launch angle and back.
    if (m_barrelPhase == 1)
    {
        const float t = Progress(elapsed, aimBegin, aimEnd);
        View().SetBarrelRotation(source, m_aimAngle * t);
        if (t >= 1.0f)
            m_barrelPhase = 2;
    }
    if (m_barrelPhase == 2 && elapsed >= returnBegin)
        m_barrelPhase = 3;
    if (m_barrelPhase == 3)
    {
        // s goes from 1 down to 0 over the return span. Phase 4 is one of the things Finish waits
        // for.
        const float s = 1.0f - Progress(elapsed, returnBegin, returnEnd);
        View().SetBarrelRotation(source, m_aimAngle * s);
        if (s <= 0.0f)
            m_barrelPhase = 4;
    }
}

void FireShellAction::UpdateShot(float elapsed)
{
    if (!m_fired)
    {
        if (!m_timer.IsRunning() || elapsed < FrameTime(CannonProperties::GetFireBeginFrame()))
            return;
        Tile& source = *TileAt(m_source);
        // Both counts drop by one and stop at zero. This happens at the fire frame, not at Start.
        source.SetActiveShells(SaturatingSubtract(source.GetActiveShells(), 1));
        source.SetTotalShells(SaturatingSubtract(source.GetTotalShells(), 1));
        ShowShells(source);
        // The shell is made as it leaves, so that nothing is left at the
        // muzzle of a shot that ends before it fires.
        m_shell = View().PrepareShell(source, *TileAt(m_target));
        // A shell id of 0 means the view flies nothing itself, so HasShellLanded counts down the
        // flight time that LaunchShell returns.
        if (m_shell != 0)
            View().FireShell(m_shell);
        else
            m_flightTime = View().LaunchShell(source, *TileAt(m_target));
        View().PlayTileEffect(source, StringId("Cannon_Fire"), OwnerFaction(Match(), source));
        ShakeCamera("camshake_canon_fire");
        m_fired = true;
        // Returning here puts the first landing test on the next frame.
        return;
    }
    if (m_impactDone || !HasShellLanded())
        return;
    m_landed = true;
    Impact();
}

bool FireShellAction::HasShellLanded()
{
    if (m_shell != 0)
        return View().HasShellLanded(m_shell);
    // Example: a flight time of 0.5 s with frame steps of 0.1 s lands on the fifth call.
    m_flightElapsed += FrameDelta();
    return m_flightElapsed >= m_flightTime;
}

void FireShellAction::PlayMoveSound()
{
    m_moveSound = Services().audio->Play3D(
        StringId(String::ConcatCString(String(FactionNamePrefix(m_faction)), "_cannon_move").CStr()),
        View().GetTurretPivot(*TileAt(m_source)));
}

void FireShellAction::FadeMoveSound()
{
    if (m_moveSound == 0)
        return;
    Services().audio->FadeOut(m_moveSound, 0.3f);
    m_moveSound = 0;
}

void FireShellAction::Impact()
{
    MatchFacade& match = Match();
    match.MarkGoneTiles();
    Tile& target = *TileAt(m_target);
    // The crack is a child action, and its id is what completion and Finish wait on.
    m_crack = EnqueueChild(new TileCrackEvent(m_target, true, 0.0f, kAnimDropImpact));
    // A tile the shell brings down rumbles under its collapse.
    if (target.GetLayers() < 2)
        m_sounds->StartRumble();
    if (target.IsOwned())
    {
        // A negative rule value counts as no kills.
        const uint32_t killed =
            static_cast<uint32_t>(std::max(CannonProperties::GetSoldiersKilledPerShell(), 0));
        // On the shooter's own tile only the total drops and active is capped to it, so soldiers
        // not yet active are lost first: total 5, active 2, kill 3 leaves 2 and 2. On any other
        // tile both counts drop: active 2 and total 5 become 0 and 2.
        if (target.GetOwner() == m_event.GetPlayerId())
        {
            target.SetTotalSoldiers(SaturatingSubtract(target.GetTotalSoldiers(), killed));
            target.SetActiveSoldiers(std::min(target.GetActiveSoldiers(), target.GetTotalSoldiers()));
        }
        else
        {
            target.SetActiveSoldiers(SaturatingSubtract(target.GetActiveSoldiers(), killed));
            target.SetTotalSoldiers(SaturatingSubtract(target.GetTotalSoldiers(), killed));
        }
        ShowSoldiers(target);
        View().UpdateWalkerModel(target);
    }
    View().PlayTileEffect(target, StringId("Cannon_Impact"), OwnerFaction(match, target));
    ShakeCamera("camshake_canon_impact");
    m_impactDone = true;
}

void FireShellAction::UpdateCamera()
{
    if (m_cameraGlide)
    {
        m_cameraElapsed += FrameDelta();
        // Doubling the elapsed time maps the first half second onto 0 to 1 for EaseInOut. After
        // that, control mode 3 applies every frame.
        if (m_cameraElapsed < 0.5f)
        {
            const float t = EaseInOut(0.0f, 1.0f, 2.0f * m_cameraElapsed, 3.0f);
            View().SetCameraRigPosition(m_cameraStart + (m_cameraTarget - m_cameraStart) * t);
            View().UpdateCameraControl(2);
            return;
        }
    }
    View().UpdateCameraControl(3);
}

void FireShellAction::Update()
{
    UpdateCamera();
    const float degreesPerSecond = CannonProperties::GetTurretAngleDelta();
    m_timer.Update();
    m_sounds->UpdateRumble();
    // Example: 180 degrees per second over a 1/60 s frame gives a step of pi/60 radians.
    UpdateTurret(degreesPerSecond * kPi / 180.0f * FrameDelta());
    const float elapsed = m_timer.GetElapsed();
    UpdateBarrel(elapsed);
    UpdateShot(elapsed);

    ActionSequencer& sequencer = *GetSequencer();
    // Complete only once the impact and its crack are done: the kills count
    // for the eliminations, and the next command meets a settled board.
    if (m_turretPhase == 3 && m_yaw == 0.0f && !IsCompleted() && m_impactDone &&
        sequencer.IsCompletedOrGone(m_crack))
    {
        CheckEliminations(*GetContext(), this);
        m_sounds->StopRumbleAfterDelay();
        // Non-blocking completion lets the next command start while the barrel, the fire animation
        // and the crack still play out.
        SetNonBlocking(true);
        Complete();
        GetContext()->GetListener()->OnShellLanded(m_source, m_target);
    }
    // Finish needs the crack fully gone, not just completed, as well as the barrel back at phase 4
    // and the fire animation over.
    if (IsCompleted() && m_landed && sequencer.IsGone(m_crack) && m_barrelPhase == 4 &&
        !View().IsFireAnimationPlaying(*TileAt(m_source)))
    {
        View().FadeOutCameraShake(0.3f);
        Finish();
    }
}
