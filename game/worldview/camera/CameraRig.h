#pragma once

#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Math/Aabb.h"
#include "Math/Vector3.h"

#include <cstdint>

class AnimationPlayer;
class GameContext;
class TransformNode;

// CameraRig: the camera rig node "camera_TRANSFORM" and what moves it: the
// velocity that follows the control's target at a bounded acceleration and
// stays one tile inside the scene box, the near and far views with their
// animations, and camera shakes with their fade.
class CameraRig
{
public:
    // How far inside the scene box the rig stops: one tile each way.
    static constexpr float kTileWidth = 23.3f;
    static constexpr float kTileDepth = 27.0f;
    // The camera control's bits: panning, and the view toggle.
    static constexpr uint32_t kControlPan = 1;
    static constexpr uint32_t kControlViewToggle = 2;

    // context and rig must outlive the object; rig may be null (nothing moves).
    CameraRig(GameContext& context, TransformNode* rig, float maxAcceleration);
    ~CameraRig();
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    TransformNode* GetNode() const { return m_rig; }

    // Which of the control's bits take effect; both at first.
    uint32_t GetControlMask() const { return m_controlMask; }
    void SetControlMask(uint32_t mask) { m_controlMask = mask; }

    // The velocity (x, z) the rig heads for in the next motion step; the step
    // resets it, so the control sets it every frame.
    void SetTargetVelocity(float x, float z);
    float GetVelocityX() const { return m_velocityX; }
    float GetVelocityZ() const { return m_velocityZ; }

    // The box the rig stays inside; an empty box holds nothing back.
    void SetSceneBox(const Aabb& box) { m_sceneBox = box; }
    const Aabb& GetSceneBox() const { return m_sceneBox; }

    // One frame of the context's frame delta: the shake, then the motion.
    void UpdateShake();
    void UpdateMotion();

    // Switches the match's view between near (0) and far (1) and plays
    // "camera_out" or "camera_in"; the view animation advances with the
    // frame (GetViewAnimation) until it has finished.
    void ToggleView();
    bool IsViewChanging() const;
    AnimationPlayer* GetViewAnimation() const { return m_viewAnimation.Get(); }

    // Plays the shake animation on the rig, scaled by intensity.
    void StartShake(StringId animation, bool loop, float intensity);
    // Lowers the intensity to 0 over seconds, then ends the shake.
    void FadeOutShake(float seconds);
    bool IsShaking() const;
    float GetShakeIntensity() const { return m_intensity; }

private:
    void PlayView(const char* animation);

    GameContext& m_context;
    TransformNode* m_rig;
    float m_maxAcceleration;
    uint32_t m_controlMask = kControlPan | kControlViewToggle;
    float m_targetX = 0.0f;
    float m_targetZ = 0.0f;
    float m_velocityX = 0.0f;
    float m_velocityZ = 0.0f;
    Aabb m_sceneBox;
    OwnerPtr<AnimationPlayer> m_viewAnimation;
    OwnerPtr<AnimationPlayer> m_shake;
    bool m_fading = false;
    float m_fadeElapsed = 0.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeStart = 0.0f;
    float m_intensity = 1.0f;
};
