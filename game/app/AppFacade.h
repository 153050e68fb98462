#pragma once

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/RenderTarget.h"
#include "Resources/ResourceHandle.h"
#include "game/app/AppState.h"
#include "game/match/play/MatchApplication.h"

#include <cstdint>

class AIPlanner;
class AppImpl;
class AppInputController;
class AppSubsystems;
class CameraSettings;
class GameContext;
class GameRoomSession;
class MenuManager;
class GameRoomSession;
class OnlineService;
class PostEffectChain;
class RenderDevice;
class ResourceGroup;
struct RoomSettings;
class SceneRenderer;
class UiManager;

namespace Platform
{
class Mutex;
}

struct WindowSize
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// The application object: WinMain creates it once and drives it every frame;
// every other subsystem reaches the application through it, a running match
// as its MatchApplication. It owns its implementation and forwards each
// operation.
class AppFacade final : public MatchApplication
{
public:
    static constexpr uint32_t kPlannerCount = 5;

    AppFacade(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName, UiManager* ui,
              WindowSize windowSize, AppSubsystems& subsystems);
    // Destroys the profile manager first, then the implementation.
    ~AppFacade() override;

    AppFacade(const AppFacade&) = delete;
    AppFacade& operator=(const AppFacade&) = delete;

    void Update();
    void Render();
    bool IsFrameRendered() const;
    Colour GetClearColour() const;
    void RequestExit();
    bool IsExitRequested() const;
    AppState GetAppState() const;
    StartupPhase GetStartupPhase() const;

    RenderDevice* GetRenderer() const;
    SceneRenderer* GetSceneRenderer() const;
    UiManager* GetUiManager() const;
    OnlineService* GetOnlineService() const;
    GameRoomSession* GetGameRoomSession() const;
    AppInputController* GetInputController() const;
    MenuManager* GetMenuManager() const;
    GameContext* GetPlayState() const;
    const ResourceGroup* GetResourceGroup() const override;
    bool IsContentLoaded() const;
    // The frame timer's delta, clamped to [0, 1] s.
    float GetFrameTime() const;
    void SetFogColour(const ColourRgb& colour);
    ColourRgb GetFogColour() const;
    const CameraSettings* GetCameraSettings() const;
    AIPlanner* const* GetPlanners() const;
    Platform::Mutex& GetAiMutex();
    void SetAiTimeLimit(float seconds) override;
    void SetAiTickMode(bool on);
    void SetAiTicks(int32_t ticks);
    int32_t GetAiTicks() const;
    bool IsRemoteLoggingEnabled() const override;
    void SetRemoteLoggingEnabled(bool enabled);
    const String& GetRemoteLogHost() const override;
    void SetRemoteLogHost(const String& host);
    uint32_t GetVisualTheme() const;
    void SetVisualTheme(uint32_t theme);
    bool AreCloudsEnabled() const;
    const RenderTargetRef& GetSceneTarget() const;
    // The game scene "RIRScene", the post-effect chain and the move arrow's
    // geometry and materials, made when the content is in (empty before).
    const RefPtr<ResourceHandle>& GetScene() const;
    PostEffectChain* GetPostEffects() const;
    const GeometryRef& GetArrowGeometry() const;
    const MaterialResource& GetArrowMaterial() const;
    const MaterialResource& GetRedArrowMaterial() const;
    // When the level differs: keeps it and makes the scene target anew.
    void SetAntialiasing(uint32_t level);
    bool IsVoiceNoticeShown() const;
    void SetVoiceNoticeShown(bool shown);
    void SetPendingJoin(PendingJoin kind);
    PendingJoin GetPendingJoin() const;
    void SetJoinOnHold(bool hold) override;
    void SetLobbyToJoin(uint64_t lobby);
    uint64_t GetLobbyToJoin() const;
    // The store layer's word that the player accepted an invitation to the
    // lobby: the join waits until no match or page holds it off.
    void OnLobbyJoinRequested(uint64_t lobby);
    int32_t GetStatsResult() const;
    WindowSize GetWindowSize() const;
    bool IsInMatch() const;

    // Makes a built play state the running match; the front end is left at
    // the next update.
    void InstallMatch(OwnerPtr<GameContext> match);
    // In a match: replaces it on the next frame by the tutorial match of
    // levelIndex; in the front end: starts that match.
    void StartLevel(uint32_t levelIndex) override;
    void ReturnToMainMenu() override;
    void GoToCampaign() override;
    void GoToTutorialMenu() override;
    void GoToCredits() override;
    // The application keeps the room settings for the game room shown after
    // the match.
    void ReturnToGameRoom(OwnerPtr<RoomSettings> room) override;

    // What a running match reads and reaches.
    bool IsInputActionPressed(uint32_t action) const override;
    bool IsInputActionReleased(uint32_t action) const override;
    MatchMenu& GetMatchMenu() override;
    // The online service once the content has loaded; before that, one that
    // sends nothing and reports no room.
    MatchOnline& GetMatchOnline() override;

    AppImpl& GetImpl() { return *m_impl; }

private:
    OwnerPtr<AppImpl> m_impl;
};
