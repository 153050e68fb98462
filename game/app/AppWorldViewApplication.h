#pragma once

#include "game/worldview/WorldViewApplication.h"

class AppFacade;

// The application as the world view sees it: the facade's scene, renderer,
// targets, post effects, fog colour and developer overrides, the keyboard, and
// default graphics options until the player's settings reach the world view.
// Before an application is given it has no scene and draws nothing.
class AppWorldViewApplication final : public WorldViewApplication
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
    WorldGraphicsSettings GetGraphicsSettings() const override { return {}; }
    MatchAudio* GetMatchAudio() const override { return m_audio; }

private:
    AppFacade* m_app = nullptr;
    MatchAudio* m_audio = nullptr;
};
