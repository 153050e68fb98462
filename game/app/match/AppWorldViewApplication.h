#pragma once

#include "game/worldview/view/WorldViewApplication.h"

class AppFacade;

// The application as the world view sees it: the facade's scene, renderer,
// targets, post effects, fog colour and developer overrides, the keyboard, the
// player's graphics options (the profile's settings, or the world view's
// defaults when no profile is open), and the input the camera control reads.
// Before an application is given it has no scene and draws nothing.
class AppWorldViewApplication final : public WorldViewApplication, public CameraInput
{
public:
    void SetApplication(AppFacade* app) { m_app = app; }
    bool HasApplication() const { return m_app != nullptr; }
    void SetMatchAudio(MatchAudio* audio) { m_audio = audio; }

    RefPtr<ResourceHandle> GetScene() const override;
    SceneRenderer* GetSceneRenderer() const override;
    RenderDevice* GetRenderDevice() const override;
    PooledRenderTarget* GetSceneTarget() const override;
    PostEffectChain* GetPostEffects() const override;
    void SetFogColour(const ColourRgb& colour) override;
    ColourRgb GetFogColour() const override;
    Colour GetClearColour() const override;
    void SetAntialiasing(uint32_t level) override;
    uint32_t GetVisualTheme() const override;
    bool AreCloudsEnabled() const override;
    bool AreBirdKeysHeld() const override;
    WorldGraphicsSettings GetGraphicsSettings() const override;
    MatchAudio* GetMatchAudio() const override { return m_audio; }
    bool GetPlannerTiming(uint32_t player, float& seconds, int32_t& ticks) override;
    CameraInput* GetCameraInput() override { return this; }
    CameraCurve GetCameraCurve() const override;
    GeometryRef GetArrowGeometry() const override;
    MaterialResource GetArrowMaterial(uint32_t colour) const override;

    // CameraInput
    bool IsMenuActive() const override;
    uint32_t GetViewWidth() const override;
    uint32_t GetViewHeight() const override;
    float GetCursorX() const override;
    float GetCursorY() const override;
    bool IsActionHeld(uint32_t action) const override;
    bool IsActionPressed(uint32_t action) const override;

private:
    AppFacade* m_app = nullptr;
    MatchAudio* m_audio = nullptr;
};
