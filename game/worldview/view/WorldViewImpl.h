#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/PausableTimer.h"
#include "Core/RefPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Rendering/Texture.h"
#include "Resources/ResourceHandle.h"
#include "game/match/play/WorldView.h"
#include "game/match/play/WorldViewFrame.h"
#include "game/match/play/WorldViewScene.h"
#include "game/match/turns/PlayerSequencers.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/camera/CameraControl.h"
#include "game/worldview/camera/CameraRig.h"
#include "game/worldview/camera/NightLights.h"
#include "game/worldview/camera/PlayerFocusIndicator.h"
#include "game/worldview/flight/Birds.h"
#include "game/worldview/flight/FallingLeaves.h"
#include "game/worldview/flight/FlightWorld.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/tiles/VisualTileWorld.h"
#include "game/worldview/view/AnimationPlayerView.h"
#include "game/worldview/view/PostProcessLook.h"
#include "game/worldview/view/WorldViewApplication.h"

class AnimationPlayer;
class CollisionFilter;
class DebugLineHelper;
class VisualShell;
class VisualTaxi;
struct ShellSetup;
class GameContext;
class GameEvent;
class LightNode;
class ModelNode;
class MatchHud;
class MatchSound;
class ParticleEffectManager;
class ParticleEffectNode;
class ParticleRendererInterface;
class ParticleSystemManager;
class PerspectiveCameraNode;
class PooledRenderTarget;
class PostProcessSettings;
class RenderContext;
class RenderDevice;
class RenderTarget;
class Scene;
class SceneRenderer;
class Tile;
class TransformNode;

// The 3D presentation of one running match: the level scene built around the
// board in the application's scene, one visual per present tile, the day
// clock with its fog and lights, the intro camera, the overlays, and the
// frame's update and draw. The facade (GameWorldView) owns it; the frame step
// (WorldViewFrame) drives it through WorldViewScene.
//
// Set-up lives in WorldViewSetup.cpp, the frame's update in
// WorldViewUpdate.cpp, the draw in WorldViewDraw.cpp and the overlays in
// WorldViewOverlays.cpp.
class WorldViewImpl final : public WorldViewScene, public FlightWorld, public VisualTileWorld
{
public:
    WorldViewImpl(GameContext& context, MatchHud& hud, WorldViewApplication& app);
    ~WorldViewImpl() override;

    WorldViewImpl(const WorldViewImpl&) = delete;
    WorldViewImpl& operator=(const WorldViewImpl&) = delete;

    // --- Set-up and lifecycle (WorldViewSetup.cpp) ---

    // Builds the level in the application's scene: theme, lighting, camera,
    // faction materials, the tile nodes with their visuals, the day clock
    // started at startSeconds, and the graphics options.
    void SetupLevelScene(uint32_t levelTheme, float startSeconds, const WorldGraphicsSettings& settings);
    bool IsSceneReady() const { return m_sceneReady; }
    // Deletes every node under the application scene's root.
    void Unload();
    // Where a tile sits in the tile container: columns 23.3 apart in x, rows
    // 27 apart towards -z, odd columns a further half row (13.5) towards -z.
    static Vector3 GetTilePosition(const Tile& tile);
    // Where the tile container stands so that a board of width x height is
    // centred on the scene's origin.
    static Vector3 GetTileContainerPosition(uint32_t width, uint32_t height);
    // The name of a tile's location node under the tile container.
    static String TileLocationName(uint32_t column, uint32_t row);
    // Removes the visual and the location node of a collapsed tile.
    void RemoveVisualTile(const Tile& tile);

    // --- The frame (WorldViewUpdate.cpp) ---

    void Update();

    // --- The picture (WorldViewDraw.cpp, WorldViewOverlays.cpp) ---

    void Draw(SceneRenderer* renderer, ParticleRendererInterface* particles, RenderDevice* device);
    void SetCameraAspectRatio(float aspect);

    // --- Queries and operations of the play state and the presentation ---

    PerspectiveCameraNode* GetCamera() const { return m_camera; }
    // Where a point offset from the tile's anchor shows in the view, in
    // normalised coordinates (u to the right, v down, 0 to 1 across the
    // view); false without a camera or when the point is behind it.
    bool ProjectTileToView(const Tile& tile, const Vector3& offset, float& u, float& v) const;
    TransformNode* GetCameraRig() const { return m_cameraRig; }
    Vector3 GetCameraRigPosition() const;
    void SetCameraRigPosition(const Vector3& position);
    Vector3 GetTileAnchorPosition(const Tile& tile) const;
    TransformNode* GetLevelMapNode() const { return m_levelMap; }
    TransformNode* GetTileContainerNode() const { return m_tileContainer; }
    // The location node of a board position; null where no present tile was
    // placed.
    TransformNode* GetTileLocation(::TilePosition position) const;
    // The visual of a board position; null where none was made.
    VisualTile* GetVisualTile(::TilePosition position) const;
    bool HasVisualTile(const Tile& tile) const;
    const SharedPtr<ParticleSystemManager>& GetParticleSystem() const { return m_particles; }
    const RefPtr<ResourceHandle>& GetSceneHandle() const { return m_scene; }
    Scene* GetScenePointer() const;
    const Aabb& GetSceneBox() const { return m_sceneBox; }
    float GetHighestTileY() const;
    uint32_t GetVisualTheme() const { return m_visualTheme; }
    const PostProcessSettings* GetPostProcessSettings() const { return m_look.GetSettings(); }

    bool IsIntroCameraFinished() const { return m_introView.IsFinished(); }
    void SkipIntro();
    bool IsHudMovieActive() const { return m_hudMovieActive; }

    // The time of day in [0, 1) from the day clock (0 without one); locked
    // time is not applied here.
    float GetTimeOfDay() const;
    int32_t GetLightPhaseValue() const { return m_nightLights.GetLightPhase(); }
    // The tiles whose night lights follow the day.
    void AddHarvesterTile(uint32_t tileIndex) { m_nightLights.Add(EmissiveList::Harvester, tileIndex); }
    void AddBuildingTile(uint32_t tileIndex) { m_nightLights.Add(EmissiveList::Building, tileIndex); }
    void AddWalkerTile(uint32_t tileIndex) { m_nightLights.Add(EmissiveList::Walker, tileIndex); }
    void RemoveHarvesterTile(uint32_t tileIndex) { m_nightLights.Remove(EmissiveList::Harvester, tileIndex); }
    void RemoveBuildingTile(uint32_t tileIndex) { m_nightLights.Remove(EmissiveList::Building, tileIndex); }
    void RemoveWalkerTile(uint32_t tileIndex) { m_nightLights.Remove(EmissiveList::Walker, tileIndex); }
    const Vector<uint32_t>& GetHarvesterTiles() const
    {
        return m_nightLights.GetList(EmissiveList::Harvester);
    }
    const Vector<uint32_t>& GetBuildingTiles() const { return m_nightLights.GetList(EmissiveList::Building); }
    const Vector<uint32_t>& GetWalkerTiles() const { return m_nightLights.GetList(EmissiveList::Walker); }
    const NightLightTiles& GetNightFlags() const { return m_nightFlags; }

    // The camera: the rig's motion, view and shakes (null before set-up), the
    // player's panning and view toggle, and picking through the match's
    // collision world.
    CameraRig* GetRig() const { return m_rig.Get(); }
    void UpdateCameraControl(uint32_t mask);
    // The move arrow's model and the players' focus indicators (null before
    // set-up and for seats beyond the match's players).
    ModelNode* GetArrowModel() const { return m_arrowModel; }
    PlayerFocusIndicator* GetFocusIndicator(uint32_t playerIndex) const
    {
        return playerIndex < kMaxIndicators ? m_indicators[playerIndex].Get() : nullptr;
    }
    // The tile part at pixel (x, y) of the back buffer (TileCollisionKind, or
    // kPickNothing), with its column and row.
    int32_t PickAtScreenPoint(float x, float y, uint32_t& column, uint32_t& row,
                              const CollisionFilter* filter) const;

    // The HUD indicator over the view: mode 1 holds the value back for 2 s,
    // mode 0 passes it on (or keeps it while a hold runs).
    void SetHudIndicator(uint32_t mode, uint32_t value);
    void ClearHudIndicator();
    // Shows the player-left message of the first player with the network id
    // (none when no player has it) and starts the error dialog's 5 s.
    void ShowPlayerLeft(uint64_t networkId);

    // Graphics options, read by every draw.
    int32_t ArePostEffectsOn() const { return m_postEffectsOn ? 1 : 0; }
    void SetPostEffects(int32_t value) { m_postEffectsOn = value == 1; }
    int32_t GetParticleLevel() const { return m_particleLevel; }
    void SetParticleLevel(int32_t level) { m_particleLevel = level; }
    int32_t GetShadowLevel() const { return m_shadowLevel; }
    void SetShadowLevel(int32_t level) { m_shadowLevel = level; }
    int32_t GetLightingLevel() const { return m_lightingLevel; }
    void SetLightingLevel(int32_t level) { m_lightingLevel = level; }
    int32_t IsAntialiasingOn() const { return m_antialiasing == 2 ? 1 : 0; }
    void SetAntialiasing(int32_t value) { m_antialiasing = value == 1 ? 2 : 0; }

    bool IsFpsVisible() const { return m_fpsShown; }
    void SetFpsVisible(bool shown) { m_fpsShown = shown; }
    bool IsTileCountVisible() const { return m_tileCountShown; }
    void SetTileCountVisible(bool shown) { m_tileCountShown = shown; }
    // While on, every drawn frame puts the collision world's shapes into the
    // debug lines, which the next update shows.
    bool IsCollisionDebugVisible() const { return m_collisionDebug; }
    void SetCollisionDebugVisible(bool visible) { m_collisionDebug = visible; }
    // The debug lines, made when the collision world is first drawn; null
    // before and after the level's unload.
    const DebugLineHelper* GetDebugLines() const { return m_debugLines.Get(); }
    bool IsRenderingEnabled() const { return m_renderingEnabled; }
    void SetRenderingEnabled(bool enabled) { m_renderingEnabled = enabled; }
    int32_t GetCameraControlMask() const { return m_cameraControlMask; }
    void SetCameraControlMask(int32_t mask) { m_cameraControlMask = mask; }

    // The world view's own random sequence for presentation draws.
    ViewRandom& GetRandom() { return m_random; }
    GameContext& GetContext() const { return m_context; }
    WorldViewApplication& GetApplication() const { return m_app; }
    const WorldViewFrame& GetFrame() const { return m_frame; }

    // Birds and falling leaves (WorldViewBirds.cpp)
    // Bursts every part of a flying bird whose screen box holds the cursor,
    // with the click's bonus sounds; a bird already hit stays quiet.
    void HitBirdsAtCursor();
    // The birds of the level (null before its set-up and after its unload).
    Birds* GetBirds() const { return m_birds.Get(); }

    // --- Camera moves towards players and tiles, and the HUD (WorldViewCamera.cpp) ---

    // The camera's forward axis in the world; +z without a camera.
    Vector3 GetCameraDirection() const;
    // The visual at the centre of the player's largest region of present
    // tiles; null for a player without one.
    SharedPtr<VisualTile> FindFocusTileOfPlayer(uint32_t playerIndex) const;
    // A camera move from the rig's position to where the point comes into
    // the middle of the view: the anchor of the player's focus tile (null
    // for a player without one), or of a tile.
    SharedPtr<GameEvent> MakeCameraMoveToPlayer(uint32_t playerIndex) const;
    SharedPtr<GameEvent> MakeCameraMoveToTile(const Tile& tile) const;
    // The HUD the view tells of turns and selections.
    MatchHud& GetHud() const { return m_hud; }

    // --- WorldViewScene ---
    TileVisual* FindTileVisual(::TilePosition position) override;
    ViewAnimation& GetIntroCamera() override { return m_introView; }
    ViewAnimation& GetDayAnimation() override { return m_dayView; }
    ViewAnimation* GetCameraZoom() override;
    const TimeOfDayLook& GetTimeOfDayLook() const override { return m_look; }
    void SetFogColour(const Vector3& colour) override;
    Vector3 GetFogColour() const override;
    void ApplyFog(const Vector3& colour, float start, float planeTop, float planeBottom) override;
    bool HasCloudDeck() const override { return m_cloudDeck != nullptr; }
    void SetCloudColour(const Vector4& colour) override;
    void SetLight(DayLight light, const Vector3& colour, float intensity) override;
    void UpdateBird() override;
    void UpdateNightLights() override;
    void UpdateCameraShake() override;
    void UpdateCameraMotion() override;
    void UpdateHudIndicatorHold() override;
    void UpdateDebugLines() override;
    void UpdateScene() override;
    void UpdateParticles(float frameDelta) override;
    void UpdateLeaves() override;
    void UpdateSceneBounds() override;
    Aabb GetRegionBounds(const TileRegion& region) const override;
    SharedPtr<TileVisual> NearestVisualTileInRegion(const TileRegion& region, float x,
                                                    float z) const override;
    void MarkTargetsOutOfRange() override;

    // --- FlightWorld ---
    bool AreBirdKeysHeld() const override { return m_app.AreBirdKeysHeld(); }
    void HitBirdsInBox(SceneNode* node) override;
    uint32_t GetLightPhase() const override { return static_cast<uint32_t>(m_nightLights.GetLightPhase()); }
    void ApplyEmissiveMaterial(SceneNode* node, StringId material) override;

    // --- Shells, taxis and turrets (WorldViewFlights.cpp) ---
    // The view owns every shell and taxi in flight and every cannon's fire
    // animation, steps them each frame and lets each go when it is done, by
    // its own handle (never 0) or tile.
    float GetShellBarrelAngle(const Tile& source, const Tile& target) const;
    uint32_t PrepareShell(const Tile& source, const Tile& target);
    void FireShell(uint32_t shell);
    const VisualShell* FindShell(uint32_t shell) const;
    uint32_t StartTaxi(const Tile& source, const Tile& target, uint32_t player,
                       const WeakPtr<TaxiFlightListener>& listener);
    const VisualTaxi* FindTaxi(uint32_t taxi) const;
    bool GetTaxiFlight(uint32_t taxi, TaxiFlight& flight) const;
    size_t GetFlightCount() const { return m_shells.Size() + m_taxis.Size(); }
    // The cannon of a tile: its turret's yaw and barrel's pitch about their
    // own axes, the turret's pivot in world space (the tile's anchor without
    // a building) and the fire animation of the turret's aim.
    void SetTurretRotation(const Tile& tile, float yaw);
    void SetBarrelRotation(const Tile& tile, float pitch);
    Vector3 GetTurretPivot(const Tile& tile) const;
    float PrepareFireAnimation(const Tile& tile, float yaw);
    void PlayFireAnimation(const Tile& tile);
    bool IsFireAnimationPlaying(const Tile& tile) const;
    // The point at height 0 on the camera's view axis through position.
    Vector3 GetCameraViewPoint(const Vector3& position) const;
    // One frame of every flight and fire animation; the finished ones go.
    void UpdateFlights();
    // Drops every flight before the level's nodes go.
    void ClearFlights();

    // Hex extent of a tile around its location: half its width and depth.
    static constexpr float kTileHalfWidth = 11.65f;
    static constexpr float kTileHalfDepth = 13.5f;
    static constexpr float kColumnSpacing = 23.3f;
    static constexpr float kRowSpacing = 27.0f;
    // Seconds the level-entry sound fades out over when the intro ends.
    static constexpr float kSoundFadeSeconds = 6.0f;
    // Seconds a held HUD indicator value waits.
    static constexpr float kHudHoldSeconds = 2.0f;

private:
    static constexpr uint32_t kMaxIndicators = 4;

    // What the focus indicators reach of the level (WorldViewIndicators.cpp).
    class IndicatorHost final : public FocusIndicatorHost
    {
    public:
        explicit IndicatorHost(WorldViewImpl& view) : m_view(view) {}
        void InstantiateVisualSceneNode(TransformNode* parent, const String& name) override;
        ModelNode* GetArrowModel() override { return m_view.m_arrowModel; }
        MaterialResource GetArrowMaterial(uint32_t colour) override;
        TransformNode* GetTileNode(const Tile& tile) override;
        TransformNode* GetTileContainer() override { return m_view.m_tileContainer; }

    private:
        WorldViewImpl& m_view;
    };

    // The night flags of the tiles' visuals by tile index; a tile without a
    // visual counts as not present.
    class VisualTileNightFlags final : public NightLightTiles
    {
    public:
        explicit VisualTileNightFlags(WorldViewImpl& view) : m_view(view) {}
        bool IsTilePresent(uint32_t tile) const override;
        bool IsNightOn(EmissiveList list, uint32_t tile) const override;
        void SetNight(EmissiveList list, uint32_t tile, bool on) override;

    private:
        VisualTile* Find(uint32_t tile) const;

        WorldViewImpl& m_view;
    };

    // The sequencers of the context's match as the frame step asks them
    // (the play state makes them after the world view); idle without them.
    class ContextSequencers final : public PlayerSequencers
    {
    public:
        explicit ContextSequencers(GameContext& context) : m_context(context) {}
        int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override;
        bool IsCurrentPlayerIdle() const override;

    private:
        GameContext& m_context;
    };

    // Set-up steps (WorldViewSetup.cpp).
    void SetupLighting(float startSeconds);
    // The camera rig's motion and the player's control of it (WorldViewCamera.cpp).
    void SetupCamera();
    void CollectBirdPaths();
    // The faction textures and materials of the match's resource group
    // (WorldViewMaterials.cpp).
    void BuildFactionMaterials();
    void CreateTileNodes();
    void CreateTileVisual(const Tile& tile, TransformNode* location);
    // VisualTileWorld: the emissive lists by tile index, and the particles.
    void AddToEmissiveList(EmissiveList list, VisualTile* tile) override;
    void RemoveFromEmissiveList(EmissiveList list, VisualTile* tile) override;
    SharedPtr<ParticleSystemManager> GetParticles() const override { return m_particles; }
    void CreateArrowAndIndicators();
    void RebuildTileVisuals();
    void SwitchAllNightLightsOn();
    void StartEntrySound();
    void ApplyGraphicsSettings(const WorldGraphicsSettings& settings);
    // Starts the day clock at startSeconds; returns the start reduced into
    // one cycle.
    float StartDayAnimation(float startSeconds);
    uint32_t ViewGridSlot(::TilePosition position) const;

    // Draw steps (WorldViewDraw.cpp, WorldViewOverlays.cpp).
    void RenderToTarget(SceneRenderer* renderer, ParticleRendererInterface* particles, RenderTarget* target,
                        RenderDevice* device);
    void FitShadowCamera();
    void DrawCollisionWorld();
    void DrawOverlays(SceneRenderer* renderer, RenderDevice* device);
    void UpdateFrameRate();
    // The computer player's timing line, while it controls the input.
    void DrawPlannerTiming(uint32_t player);

    // Birds and falling leaves (WorldViewBirds.cpp)
    // The leaves' view of the board: present, unowned tiles column by
    // column and row by row, with their visuals' trees.
    class VisualTileLeafBoard final : public LeafBoard
    {
    public:
        explicit VisualTileLeafBoard(WorldViewImpl& view) : m_view(view) {}
        uint32_t GetTileCount() const override { return static_cast<uint32_t>(m_view.m_viewGrid.Size()); }
        bool DropsLeaves(uint32_t slot) const override;
        uint32_t GetTreeCount(uint32_t slot) const override;
        LeafTree& GetTree(uint32_t slot, uint32_t tree) override;
        void PlayLeavesEffect(uint32_t slot, uint32_t tree) override;

    private:
        WorldViewImpl& m_view;
    };
    // The birds let go of their nodes before the level's nodes go.
    void UnloadBirds();
    OwnerPtr<Birds> m_birds;
    OwnerPtr<FallingLeaves> m_leaves;
    VisualTileLeafBoard m_leafBoard{*this};

    GameContext& m_context;
    MatchHud& m_hud;
    WorldViewApplication& m_app;

    OwnerPtr<RenderContext> m_copyPass;
    bool m_postEffectsOn = false;
    int32_t m_particleLevel = 0;
    int32_t m_shadowLevel = 0;
    int32_t m_lightingLevel = 0;
    int32_t m_antialiasing = 0;

    bool m_sceneReady = false;
    uint32_t m_gridRows = 0;
    TransformNode* m_levelMap = nullptr;
    TransformNode* m_tileContainer = nullptr;
    bool m_debugPageClosed = true;
    int32_t m_debugPageArgument = 1;
    PerspectiveCameraNode* m_camera = nullptr;
    TransformNode* m_cameraRig = nullptr;

    // One slot per board position (rows x column + row): the tile's location
    // node and its visual, both empty where no present tile was placed.
    Vector<TransformNode*> m_tileLocations;
    Vector<SharedPtr<VisualTile>> m_viewGrid;

    OwnerPtr<AnimationPlayer> m_dayAnimation;
    OwnerPtr<AnimationPlayer> m_introCamera;
    OwnerPtr<AnimationPlayer> m_cameraView;
    AnimationPlayerView m_dayView;
    AnimationPlayerView m_introView;
    AnimationPlayerView m_cameraViewView;
    // Sun, fill and ambient, in DayLight order.
    LightNode* m_lights[kDayLightCount] = {};
    ParticleEffectNode* m_cloudDeck = nullptr;
    TextureRef m_fogTexture;
    RefPtr<ResourceHandle> m_scene;
    // The world's particle effects; m_particles shares (and owns) the same object.
    ParticleEffectManager* m_particleEffects;
    SharedPtr<ParticleSystemManager> m_particles;
    Aabb m_sceneBox;
    bool m_tileCountShown = false;
    // The start time of the day clock, reduced into one cycle (seconds).
    float m_dayStart = 0.0f;

    uint32_t m_frameCounter = 0;
    bool m_fpsShown = false;
    int32_t m_hudHold = 0;
    PausableTimer m_holdTimer;
    int32_t m_heldValue = 0;
    OwnerPtr<Timer> m_fpsTimer;
    String m_fpsText;
    uint32_t m_visualTheme = 0;
    PostProcessLook m_look;
    bool m_hudMovieActive = false;
    int32_t m_cameraControlMask = 3;
    bool m_renderingEnabled = true;
    SharedPtr<MatchSound> m_entrySound;
    uint32_t m_entrySoundId = 0;
    bool m_collisionDebug = false;
    OwnerPtr<DebugLineHelper> m_debugLines;

    ViewRandom m_random;
    VisualTileNightFlags m_nightFlags{*this};
    NightLights m_nightLights;
    OwnerPtr<CameraRig> m_rig;
    OwnerPtr<CameraControl> m_cameraControl;
    CameraCurve m_cameraCurve;
    IndicatorHost m_indicatorHost{*this};
    ModelNode* m_arrowModel = nullptr;
    OwnerPtr<PlayerFocusIndicator> m_indicators[kMaxIndicators];
    ContextSequencers m_sequencers;
    WorldViewFrame m_frame;

    // Shells, taxis and fire animations (WorldViewFlights.cpp).
    struct ShellFlight;
    struct TaxiFlightRecord;
    struct FireAnimation;
    FlightServices MakeFlightServices();
    // Where a shell from source to target flies; false when it cannot.
    bool MakeShellSetup(const Tile& source, const Tile& target, ShellSetup& setup) const;
    uint32_t NextFlightHandle();
    Vector<SharedPtr<ShellFlight>> m_shells;
    Vector<SharedPtr<TaxiFlightRecord>> m_taxis;
    Vector<SharedPtr<FireAnimation>> m_fireAnimations;
    uint32_t m_lastFlightHandle = 0;
};
