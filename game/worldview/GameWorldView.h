/*
 * Declares the match's world view as a final class over one owned WorldViewImpl. GetImpl exposes
 * that implementation for code that needs more than the WorldView interface, and copying is
 * deleted so each view keeps its own implementation.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/play/WorldView.h"
#include "game/worldview/WorldViewImpl.h"

class GameContext;
class MatchHud;
class WorldViewApplication;

// The world view of a running match as the play state and the application
// reach it: it owns its implementation and hands each call on.
class GameWorldView final : public WorldView
{
public:
    GameWorldView(GameContext& context, MatchHud& hud, WorldViewApplication& app);
    ~GameWorldView() override;

    GameWorldView(const GameWorldView&) = delete;
    GameWorldView& operator=(const GameWorldView&) = delete;

    // Both overloads dereference m_impl without a check, so they may only be called while the
    // implementation exists.
    WorldViewImpl& GetImpl() { return *m_impl; }
    const WorldViewImpl& GetImpl() const { return *m_impl; }

    // WorldView
    void SetupLevelScene(uint32_t visualTheme, float dayNightCycleOffset) override;
    Vector3 GetTileAnchorPosition(const Tile& tile) const override;
    bool IsIntroCameraFinished() const override;
    void SkipIntro() override;
    void Update() override;
    void ShowMemberLeftNotice(uint64_t memberId) override;
    SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t playerIndex) override;
    void SetCameraRigPosition(const Vector3& position) override;
    void UpdateCameraControl(uint32_t mask) override;
    void SetHudIndicator(uint32_t mode, uint32_t value) override;
    void ClearHudIndicator() override;
    void ClearSelection() override;
    void ClearTileHighlights() override;
    void ClearRangeHighlights() override;
    void OnTurnStarted() override;
    void RebuildTile(const Tile& tile) override;
    void UpdateWalkerModel(const Tile& tile) override;

    // What the application does with it.
    void Draw(SceneRenderer* renderer, ParticleRenderer* particles, RenderDevice* device);
    void Unload();
    void SetCameraAspectRatio(float aspect);

private:
    OwnerPtr<WorldViewImpl> m_impl;
};
