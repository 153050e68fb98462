/*
 * Gives the match a single WorldView object for everything it asks of the 3D board: tiles,
 * highlights, camera, shells, taxis and graphics options. The object owns one WorldViewImpl
 * through m_impl and hands calls to it, often one line per call. The application also calls Draw,
 * Unload and SetCameraAspectRatio, which are outside the WorldView interface. The graphics-option
 * getters and setters are written inline and pass values straight to the implementation.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "game/match/play/WorldView.h"
#include "game/worldview/view/WorldViewImpl.h"

// Forward declarations are enough here, since these types appear only as references.
class GameContext;
class MatchHud;
class WorldViewApplication;

// The world view of a running match as the play state and the application
// reach it: it owns its implementation and hands each call on.
class GameWorldView final : public WorldView
{
public:
    // The context, HUD and application are passed to the implementation, which the constructor
    // creates.
    GameWorldView(GameContext& context, MatchHud& hud, WorldViewApplication& app);
    ~GameWorldView() override;

    // Copying is deleted because m_impl has a single owner, and a copy would share or duplicate
    // that ownership.
    GameWorldView(const GameWorldView&) = delete;
    GameWorldView& operator=(const GameWorldView&) = delete;

    // m_impl is set in the constructor and never reset by the shown code, so the returned
    // reference is always valid while the view lives.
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
    uint32_t GetVisualTheme() const override;
    void UpdateWalkerModel(const Tile& tile) override;
    // Tiles, collapse and camera for the board actions
    float PlayTileAnimation(const Tile& tile, int32_t type) override;
    void RewindTileAnimation(const Tile& tile, int32_t type) override;
    float GetTileAnimationLength(const Tile& tile, int32_t type) const override;
    void ApplyTileLayerTexture(const Tile& tile) override;
    float StartTileCollapse(const Tile& tile, int32_t modelType, int32_t assetType) override;
    void RemoveVisualTile(const Tile& tile) override;
    uint32_t GetTileRotationSector(const Tile& tile) const override;
    void PlayTileEffect(const Tile& tile, StringId effect, uint32_t faction) override;
    bool IsCameraShaking() const override;
    void StartCameraShake(StringId name, bool loop, float intensity) override;
    void FadeOutCameraShake(float seconds) override;
    Vector3 GetCameraRigPosition() const override;
    void ShowBuildHighlight(const Tile& tile, uint32_t kind) override;
    void SetHighlightLock(const Tile& tile, bool locked) override;
    void RefreshBuildHighlight(const Tile& tile) override;
    void ShowRange(uint32_t tileIndex, int32_t kind, uint32_t playerIndex) override;
    void PlaceFocusIndicator(uint32_t playerIndex, uint32_t layers, float lift) override;
    void SetFocusIndicatorVisible(uint32_t playerIndex, bool visible) override;
    void ShowFocusArrow(uint32_t playerIndex, const Tile& source, const Tile& target) override;
    void SetFocusMoveLook(uint32_t playerIndex, uint32_t look) override;
    void SetTileHeight(const Tile& tile, uint32_t layers, float lift) override;
    void ClearTileHighlight(const Tile& tile) override;
    int32_t PickTileAtScreenPoint(float x, float y, StringId group, TilePosition& tile) override;
    void HitBirdsAtCursor() override;
    // Antialiasing and post effects are read back through the implementation's on/off queries and
    // returned as int32_t.
    int32_t GetAntialiasing() const override { return m_impl->IsAntialiasingOn(); }
    void SetAntialiasing(int32_t value) override { m_impl->SetAntialiasing(value); }
    int32_t GetLightingLevel() const override { return m_impl->GetLightingLevel(); }
    void SetLightingLevel(int32_t level) override { m_impl->SetLightingLevel(level); }
    int32_t GetParticleLevel() const override { return m_impl->GetParticleLevel(); }
    void SetParticleLevel(int32_t level) override { m_impl->SetParticleLevel(level); }
    int32_t GetPostEffects() const override { return m_impl->ArePostEffectsOn(); }
    void SetPostEffects(int32_t value) override { m_impl->SetPostEffects(value); }
    int32_t GetShadowLevel() const override { return m_impl->GetShadowLevel(); }
    void SetShadowLevel(int32_t level) override { m_impl->SetShadowLevel(level); }
    void SetRenderingEnabled(bool enabled) override { m_impl->SetRenderingEnabled(enabled); }
    bool IsFpsVisible() const override { return m_impl->IsFpsVisible(); }
    void SetFpsVisible(bool visible) override { m_impl->SetFpsVisible(visible); }
    bool IsTileCountVisible() const override { return m_impl->IsTileCountVisible(); }
    void SetTileCountVisible(bool visible) override { m_impl->SetTileCountVisible(visible); }
    bool IsCollisionDebugVisible() const override { return m_impl->IsCollisionDebugVisible(); }
    void SetCollisionDebugVisible(bool visible) override { m_impl->SetCollisionDebugVisible(visible); }

    // Shells, taxis and turrets
    void SetTurretRotation(const Tile& tile, float yaw) override;
    Vector3 GetTurretPivot(const Tile& tile) const override;
    uint32_t PrepareShell(const Tile& source, const Tile& target) override;
    float GetShellBarrelAngle(const Tile& source, const Tile& target) const override;
    void FireShell(uint32_t shell) override;
    bool HasShellLanded(uint32_t shell) const override;
    void SetBarrelRotation(const Tile& tile, float pitch) override;
    float PrepareFireAnimation(const Tile& tile, float yaw) override;
    void PlayFireAnimation(const Tile& tile) override;
    bool IsFireAnimationPlaying(const Tile& tile) const override;
    uint32_t StartTaxiFlight(const Tile& source, const Tile& target, uint32_t player,
                             const WeakPtr<TaxiFlightListener>& listener) override;
    bool GetTaxiFlight(uint32_t taxi, TaxiFlight& flight) const override;
    Vector3 GetCameraViewPoint(const Vector3& position) const override;

    // What the application does with it.
    void Draw(SceneRenderer* renderer, ParticleRendererInterface* particles, RenderDevice* device);
    // Unload and the aspect ratio go straight to the implementation; nothing else in this class
    // reacts to them.
    void Unload();
    void SetCameraAspectRatio(float aspect);

private:
    // The visual of a board tile; null where none was made.
    VisualTile* FindVisualTile(const Tile& tile) const;
    // A plain function pointer only accepts lambdas without captures, so a per-tile action cannot
    // carry extra state.
    void ForEachVisualTile(void (*apply)(VisualTile&)) const;

    // The only state of this class; every call reaches the board through it.
    OwnerPtr<WorldViewImpl> m_impl;
};
