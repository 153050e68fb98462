/*
 * Moves the camera rig node. UpdateMotion eases the velocity towards the target set that frame and
 * keeps the rig inside the scene box. ToggleView swaps between two follow views with an animation.
 * The shake player offsets a child node, scaled by an intensity that can fade out. Targets are
 * cleared after each UpdateMotion, so the control must set them every frame before it runs. Each
 * new view or shake player replaces the one before it.
 */
#include "game/worldview/camera/CameraRig.h"

#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kRestThreshold = 1.1920929e-5f;
constexpr uint32_t kViewNear = 0;
constexpr uint32_t kViewFar = 1;
} // namespace

CameraRig::CameraRig(GameContext& context, TransformNode* rig, float maxAcceleration)
    : m_context(context), m_rig(rig), m_maxAcceleration(maxAcceleration)
{
}

CameraRig::~CameraRig() = default;

void CameraRig::SetTargetVelocity(float x, float z)
{
    m_targetX = x;
    m_targetZ = z;
}

void CameraRig::UpdateMotion()
{
    const float dt = m_context.GetFrameDelta();
    const float dx = m_targetX - m_velocityX;
    const float dz = m_targetZ - m_velocityZ;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Skips a near-zero difference, which would otherwise be divided by length. Otherwise the
    // velocity steps towards the target by at most dt x maxAcceleration: target (10,0), dt 0.1 and
    // acceleration 20 take the velocity from (0,0) to (2,0).
    if (length > kRestThreshold)
    {
        const float step = std::min(dt * m_maxAcceleration, length);
        m_velocityX += dx * (step / length);
        m_velocityZ += dz * (step / length);
    }
    m_targetX = 0.0f;
    m_targetZ = 0.0f;
    if (m_rig == nullptr)
        return;

    Vector3 position = m_rig->GetTranslation() + Vector3{dt * m_velocityX, 0.0f, dt * m_velocityZ};
    // An empty box (no tiles yet) holds nothing back; in a box narrower than
    // two tiles the lower limit wins.
    if (m_sceneBox.IsValid())
    {
        position.x =
            std::max(std::min(position.x, m_sceneBox.Max().x - kTileWidth), m_sceneBox.Min().x + kTileWidth);
        position.z =
            std::max(std::min(position.z, m_sceneBox.Max().z - kTileDepth), m_sceneBox.Min().z + kTileDepth);
    }
    m_rig->SetTranslation(position);
}

void CameraRig::ToggleView()
{
    MatchFacade* match = m_context.GetMatch();
    if (match == nullptr)
        return;
    const uint32_t view = match->GetCameraFollow();
    // Any follow value other than the two views is left as it is, with no animation.
    if (view == kViewNear)
    {
        match->SetCameraFollow(kViewFar);
        PlayView("camera_out");
    }
    else if (view == kViewFar)
    {
        match->SetCameraFollow(kViewNear);
        PlayView("camera_in");
    }
}

void CameraRig::PlayView(const char* animation)
{
    // The old player is destroyed before the new one is made, so only one view animation drives
    // the rig.
    m_viewAnimation.Reset();
    m_viewAnimation = OwnerPtr<AnimationPlayer>(
        new AnimationPlayer(m_context, m_rig, StringId(animation), 1.0f, 1.0f, false));
    m_viewAnimation->Play();
}

bool CameraRig::IsViewChanging() const
{
    return m_viewAnimation && !m_viewAnimation->IsFinished();
}

void CameraRig::StartShake(StringId animation, bool loop, float intensity)
{
    m_shake.Reset();
    m_shake = OwnerPtr<AnimationPlayer>(new AnimationPlayer(m_context, m_rig, animation, 1.0f, 1.0f, loop));
    m_shake->Play();
    m_fading = false;
    m_fadeElapsed = 0.0f;
    m_intensity = intensity;
}

void CameraRig::FadeOutShake(float seconds)
{
    m_fadeDuration = seconds;
    m_fadeStart = m_intensity;
    m_fading = true;
    m_fadeElapsed = 0.0f;
}

bool CameraRig::IsShaking() const
{
    return m_shake && !m_shake->IsFinished();
}

void CameraRig::UpdateShake()
{
    if (!IsShaking())
        return;
    const float dt = m_context.GetFrameDelta();
    if (m_fading)
    {
        m_fadeElapsed += dt;
        // A zero duration ends the shake on the next update, before the division below.
        if (m_fadeElapsed >= m_fadeDuration)
        {
            m_shake.Reset();
            m_fading = false;
            return;
        }
        // A linear fade to 0: start 2, duration 0.5 and elapsed 0.25 give an intensity of 1.
        m_intensity = m_fadeStart - m_fadeElapsed * (m_fadeStart / m_fadeDuration);
    }
    m_shake->Advance(dt);
    // The animation has just set the shake node's offset; scale it.
    TransformNode* shakeNode = m_rig != nullptr ? FindNodeByName(m_rig, StringId("camera_SHAKE")) : nullptr;
    if (shakeNode != nullptr)
    {
        const Vector3 offset = shakeNode->GetTranslation();
        shakeNode->SetTranslation(
            Vector3{offset.x * m_intensity, offset.y * m_intensity, offset.z * m_intensity});
    }
}
