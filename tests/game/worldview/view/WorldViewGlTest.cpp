// The world view over the built content package: a two-player room's map set
// up by a play state whose presentation makes the real world view, run for a
// while and drawn offscreen over OpenGL. Tiles show as land, the rest of the
// picture as the fog colour the application clears with; the intro camera
// ends, and fog and lights follow the day clock. The frame is saved as
// world_view_level.tga in the build folder.

#include "../../../Drix/Collision/CollisionTestObjects.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/PhysicsWorld.h"
#include "Content/ParticleSystemFactory.h"
#include "Content/ResourceFile.h"
#include "Core/FatalError.h"
#include "Core/PausableTimer.h"
#include "Core/Random.h"
#include "DebugText/DebugLineHelper.h"
#include "Drix/Content/ContentTestBed.h"
#include "Drix/Rendering/RenderTestImages.h"
#include "FileSystem/FileSystem.h"
#include "Particles/ParticleEffectFactory.h"
#include "Particles/ParticleEffectManager.h"
#include "Particles/ParticleLibrary.h"
#include "Particles/ParticleRendererImpl.h"
#include "Particles/ParticleTypes.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/PostEffects/PostEffectChain.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/StaticBufferPool.h"
#include "Scene/LightNode.h"
#include "Scene/ModelNode.h"
#include "Scene/ParticleSystemManager.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/FakePlayStateServices.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingResourceFileListener.h"
#include "fakes/TileCollisionShapes.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/board/BoardSteps.h"
#include "game/actions/board/FireShellAction.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/animation/FindNodeByName.h"
#include "game/app/match/AppActionParticles.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/FacadeAppAudio.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/play/PlayState.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "game/match/turns/RuleQueries.h"
#include "game/match/turns/TileRangeSet.h"
#include "game/worldview/ArrowResources.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/TileCollisionTag.h"
#include "game/worldview/Vegetation.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/camera/CameraMoves.h"
#include "game/worldview/camera/ScreenProjection.h"
#include "game/worldview/flight/NodePositionInAncestor.h"
#include "game/worldview/flight/ParabolicPath.h"
#include "game/worldview/flight/VisualShell.h"
#include "game/worldview/flight/VisualTaxi.h"
#include "game/worldview/tiles/TileAnimationTable.h"
#include "game/worldview/tiles/TileMaterialNames.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/view/FactionMaterials.h"
#include "game/worldview/view/GameWorldView.h"
#include "game/worldview/view/WorldViews.h"
#include "platform/os/CrtRandom.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kWidth = 480;
constexpr uint32_t kHeight = 320;
constexpr uint64_t kLocalId = 100;

// Keys the test holds over a window whose cursor rests in the middle
// unless the test moves it.
class HeldKeys final : public CameraInput
{
public:
    std::vector<uint32_t> held;
    float cursorX = kWidth / 2.0f;
    float cursorY = kHeight / 2.0f;

    bool IsMenuActive() const override { return false; }
    uint32_t GetViewWidth() const override { return kWidth; }
    uint32_t GetViewHeight() const override { return kHeight; }
    float GetCursorX() const override { return cursorX; }
    float GetCursorY() const override { return cursorY; }
    bool IsActionHeld(uint32_t action) const override
    {
        return std::find(held.begin(), held.end(), action) != held.end();
    }
    bool IsActionPressed(uint32_t) const override { return false; }
};

// The application around the world view: the package's game scene, a scene
// renderer and the device, the fog colour it clears with, no scene target and
// no post effects, and graphics options without post effects.
class TestWorldViewApplication final : public WorldViewApplication
{
public:
    RefPtr<ResourceHandle> scene;
    SceneRenderer* renderer = nullptr;
    RenderDevice* device = nullptr;
    ColourRgb fog;
    uint32_t themeOverride = 0;

    RefPtr<ResourceHandle> GetScene() const override { return scene; }
    SceneRenderer* GetSceneRenderer() const override { return renderer; }
    RenderDevice* GetRenderDevice() const override { return device; }
    PooledRenderTarget* sceneTarget = nullptr;
    PostEffectChain* postEffects = nullptr;

    PooledRenderTarget* GetSceneTarget() const override { return sceneTarget; }
    PostEffectChain* GetPostEffects() const override { return postEffects; }
    void SetFogColour(const ColourRgb& colour) override { fog = colour; }
    ColourRgb GetFogColour() const override { return fog; }
    Colour GetClearColour() const override { return Colour{fog.r, fog.g, fog.b, 1.0f}; }
    void SetAntialiasing(uint32_t) override {}
    uint32_t GetVisualTheme() const override { return themeOverride; }
    bool AreCloudsEnabled() const override { return clouds; }
    bool AreBirdKeysHeld() const override { return false; }
    WorldGraphicsSettings GetGraphicsSettings() const override
    {
        WorldGraphicsSettings settings;
        settings.postEffects = 0;
        settings.shadows = 0;
        return settings;
    }
    MatchAudio* GetMatchAudio() const override { return audio; }
    CameraInput* GetCameraInput() override { return &keys; }
    CameraCurve GetCameraCurve() const override { return CameraCurve{1.0f, 1.0f, 0.0f}; }
    GeometryRef GetArrowGeometry() const override { return arrowGeometry; }
    MaterialResource GetArrowMaterial(uint32_t colour) const override
    {
        return colour < 2 ? arrowMaterials[colour] : MaterialResource();
    }

    HeldKeys keys;
    MatchAudio* audio = nullptr;
    bool clouds = false;
    // The move arrow's resources; none unless a test makes them.
    GeometryRef arrowGeometry;
    MaterialResource arrowMaterials[2];
};

// A collision world for the match, with no contacts to report.
class WorldOnlyContactTracker final : public ContactTracker
{
public:
    void Update(float) override {}
    PhysicsWorld* GetPhysicsWorld() override { return &world; }
    PhysicsWorld world;
};

// The fake presentation, but with the real world view and a collision world;
// the real actions play the match's events once a test gives their factory.
class WorldViewPresentation final : public FakeMatchPresentation
{
public:
    explicit WorldViewPresentation(WorldViews& views) : m_views(views) {}
    SequencedActionFactory* actions = nullptr;

    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        if (actions == nullptr)
            return FakeMatchPresentation::CreateSequencers(context, playerCount, sender);
        return OwnerPtr<ActionSequencerSet>(
            new GameActionSequencerSet(context, playerCount, sender, *actions));
    }
    SharedPtr<WorldView> CreateWorldView(GameContext& context, MatchHud& hud) override
    {
        return m_views.Create(context, hud);
    }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new WorldOnlyContactTracker());
    }

private:
    WorldViews& m_views;
};

// Makes no particle instance, as before the particle systems exist, and
// records the effects asked for.
class RecordingParticleFactory final : public ParticleSystemFactory
{
public:
    OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup*,
                                            const ParticleConfigurationKey& key) override
    {
        effects.push_back(key.name);
        return OwnerPtr<ParticleSystemInstance>();
    }
    std::vector<StringId> effects;
};

class ContentApplication final : public FakeMatchApplication
{
public:
    const ResourceGroup* group = nullptr;
    const ResourceGroup* GetResourceGroup() const override { return group; }
};

class WorldViewGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PauseAllTimers(false);
        m_bed.reset(new ContentTestBed());
        RegisterGameRuleTypes();
        RegisterCameraSettingsType();
        RegisterAudioTypes();
        RegisterParticleTypes();
        RegisterVegetationTypes();
        RegisterPostProcessSettingsType();
        CreateGpuResourceManagers();
        CreateMaterialManager();
        AnimationManager::Create();
        SceneManager::Create();
        CollisionShapeManager::Create();
        DeviceSettings settings;
        settings.title = "world view test";
        settings.width = kWidth;
        settings.height = kHeight;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device";
        m_device = m_owner->Get();
        m_bed->targets.textures = GetTextureManager();
        m_bed->targets.geometry = GetGeometryManager();
        m_bed->targets.materials = GetMaterialManager();
        m_bed->targets.animations = AnimationResourceManager::Get();
        m_bed->targets.scenes = SceneManager::Get();
        m_bed->targets.parameterValues = &GetParameterValueFactory();
        SetContentTargets(m_bed->targets);
        FileSystem::Shutdown();
        FileSystem::Init(m_io);
        const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
        LoadResourceFile(m_bed->group.Get(), VANTORR_ROOT_PACKAGE, WeakPtr<ResourceFileListener>(listener),
                         m_device);
        for (int i = 0; i < 1000000 && listener->calls == 0; ++i)
            FileSystem::Update();
        ASSERT_TRUE(listener->calls == 1 && listener->lastLoaded);
        CreateTileCollisionShapes(m_bed->GroupId());
        String failure;
        ASSERT_TRUE(TryLoadGameRules(m_bed->group.Get(), failure)) << failure.CStr();
        for (const auto& [code, message] : ContentTestBed::FatalErrors())
            ADD_FAILURE() << "fatal error " << code << ": " << message;

        m_renderer = CreateSceneRenderer(m_device);
        // The real particle library draws the content's effects; otherwise the
        // effects asked for are only recorded.
        ParticleSystemFactory* particles = &m_particleFactory;
        if (m_realParticles)
        {
            InitialiseParticleLibrary(*m_device);
            m_particleRenderer = CreateParticleRenderer(
                m_device,
                CreateGeometryGroup(m_bed->group.Get(), StringId("ParticleGeometryGroup"), m_device));
            particles = GetParticleSystemFactory();
            m_application.clouds = true;
        }
        // The application's game scene, empty until a level is set up in it.
        m_application.scene = SceneManager::Get()
                                  ->GetScope(m_bed->GroupId(), StringId("RIRScope"))
                                  ->CreateScene(StringId("RIRScene"), &GetParameterValueFactory(), particles);
        ASSERT_NE(GetHeldScene(m_application.scene), nullptr);
        m_application.renderer = m_renderer.Get();
        m_application.device = m_device;
        m_app.group = m_bed->group.Get();
    }

    void TearDown() override
    {
        m_state.Reset();
        m_application.scene = RefPtr<ResourceHandle>();
        m_renderer.Reset();
        m_particleRenderer.Reset();
        if (m_realParticles && m_device != nullptr)
            ShutDownParticleLibrary(*m_device);
        if (m_bed)
        {
            const uint64_t group = m_bed->GroupId();
            SceneManager::Get()->OnGroupUnloaded(group);
            AnimationResourceManager::Get()->OnGroupUnloaded(group);
            GetMaterialManager()->OnGroupUnloaded(group);
            GetGeometryManager()->OnGroupUnloaded(group);
            GetTextureManager()->OnGroupUnloaded(group);
            FileSystem::Shutdown();
            FileSystem::Init(m_bed->io);
            m_bed.reset();
        }
        m_owner.Reset();
        CollisionShapeManager::Destroy();
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
    }

    static RoomSlot Slot(int32_t index, int32_t type, uint64_t userId, int32_t character)
    {
        RoomSlot slot;
        slot.index = index;
        slot.type = type;
        slot.occupied = true;
        slot.member.name = WString(u"member");
        slot.member.userId = userId;
        slot.member.ready = true;
        slot.member.character = character;
        return slot;
    }

    // A local person against a computer player on the first two-player map.
    void StartMatch(float dayStart)
    {
        GameModeRecord mode;
        mode.visualTheme = 0;
        mode.dayNightCycleOffset = dayStart;
        PlayStateServices services = m_services.Services();
        services.presentation = &m_presentation;
        m_state = MakeOwned<PlayState>(mode, 0, 0, services);
        RoomSettings room;
        room.mapId = 0;
        room.slots[0] = Slot(0, kSlotLocal, kLocalId, m_characters[0]);
        room.slots[1] = Slot(1, kSlotComputerBeginner, 0, m_characters[1]);
        m_state->StartFromRoom(&m_app, room, PlayerOrder::Identity(2), 0, true, 7, 9, 0, 0);
        ASSERT_NE(m_state->GetMatch(), nullptr);
        m_view = m_views.Find(*m_state);
        ASSERT_NE(m_view, nullptr);
    }

    void Frame(double seconds)
    {
        m_clock.Advance(seconds);
        m_state->Update();
    }

    // withParticles: draws the particles too (with the real library).
    std::vector<float> Draw(const char* imageName, bool withParticles = true)
    {
        m_device->BeginScene();
        m_views.Draw(*m_state, m_renderer.Get(), withParticles ? m_particleRenderer.Get() : nullptr,
                     m_device);
        m_device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = m_device->GetGpuDevice();
        EXPECT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
        if (rgba.size() == kWidth * kHeight * 4 && imageName != nullptr)
            WriteRenderTestImage(imageName, rgba, kWidth, kHeight);
        return rgba;
    }

    // The pixel a world position lands on; false when it is off the picture.
    bool PixelOf(const Vector3& world, uint32_t& x, uint32_t& y)
    {
        PerspectiveCamera& camera = *m_view->GetImpl().GetCamera()->GetPerspectiveCamera();
        Matrix4 viewProjection;
        Matrix4::Multiply(viewProjection, camera.GetView(), camera.GetProjection(*m_device));
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = world.x * viewProjection(0, c) + world.y * viewProjection(1, c) +
                      world.z * viewProjection(2, c) + viewProjection(3, c);
        const float u = (clip[0] / clip[3] + 1.0f) * 0.5f;
        const float v = (1.0f - clip[1] / clip[3]) * 0.5f;
        if (clip[3] <= 0.0f || u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f)
            return false;
        x = static_cast<uint32_t>(u * kWidth);
        y = static_cast<uint32_t>(v * kHeight);
        return true;
    }

    static float Distance(const float* pixel, const ColourRgb& colour)
    {
        const float r = pixel[0] - colour.r;
        const float g = pixel[1] - colour.g;
        const float b = pixel[2] - colour.b;
        return std::sqrt(r * r + g * g + b * b);
    }

    // The room characters of the two seats (0: the room gives one).
    int32_t m_characters[2] = {0, 0};
    std::unique_ptr<ContentTestBed> m_bed;
    Platform::PosixAsyncFileIo m_io;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    OwnerPtr<SceneRenderer> m_renderer;
    FakeClock m_clock;
    RecordingParticleFactory m_particleFactory;
    bool m_realParticles = false;
    OwnerPtr<ParticleRendererInterface> m_particleRenderer;
    TestWorldViewApplication m_application;
    WorldViews m_views{m_application};
    WorldViewPresentation m_presentation{m_views};
    FakePlayStateServices m_services;
    ContentApplication m_app;
    OwnerPtr<PlayState> m_state;
    GameWorldView* m_view = nullptr;
};

TEST_F(WorldViewGlTest, AuthoredLevelShowsLandWhereTilesAreAndFogElsewhere)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    ASSERT_TRUE(view.IsSceneReady());
    // The picture once the intro camera has come to rest.
    for (int i = 0; i < 300 && !view.IsIntroCameraFinished(); ++i)
        Frame(1.0 / 30.0);
    Frame(1.0 / 30.0);

    const std::vector<float> rgba = Draw("world_view_level");
    ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);
    const ColourRgb fog = m_application.fog;
    EXPECT_GT(fog.r + fog.g + fog.b, 0.0f) << "the day's fog colour reached the application";

    const MapGrid& grid = *m_state->GetMatch()->GetMapGrid();
    uint32_t landSeen = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (tile.GetState() != kTileStatePresent)
            continue;
        uint32_t x = 0;
        uint32_t y = 0;
        ASSERT_TRUE(PixelOf(view.GetTileAnchorPosition(tile), x, y)) << "tile " << i << " is in view";
        EXPECT_GT(Distance(&rgba[(y * kWidth + x) * 4], fog), 0.1f) << "land at tile " << i;
        ++landSeen;
    }
    EXPECT_GT(landSeen, 4u);
    for (const auto& [x, y] :
         {std::pair<uint32_t, uint32_t>{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}})
        EXPECT_LT(Distance(&rgba[(y * kWidth + x) * 4], fog), 0.02f) << "fog at " << x << ", " << y;

    // The last column's tiles collapse: their visuals and location nodes go,
    // and the scene box shrinks to the tiles left.
    const size_t locations = view.GetTileContainerNode()->GetChildren().Size();
    const Aabb before = view.GetSceneBox();
    size_t removed = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (tile.GetState() != kTileStatePresent || tile.GetPosition().column + 1 != grid.GetWidth())
            continue;
        ASSERT_TRUE(view.HasVisualTile(tile));
        view.RemoveVisualTile(tile);
        EXPECT_FALSE(view.HasVisualTile(tile));
        ++removed;
    }
    ASSERT_GT(removed, 0u);
    EXPECT_EQ(view.GetTileContainerNode()->GetChildren().Size(), locations - removed);
    Frame(1.0 / 30.0);
    Aabb expected;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (tile.GetState() != kTileStatePresent || tile.GetPosition().column + 1 == grid.GetWidth())
            continue;
        const Vector3 p = view.GetTileAnchorPosition(tile);
        expected.Extend(
            Vector3(p.x - WorldViewImpl::kTileHalfWidth, p.y, p.z - WorldViewImpl::kTileHalfDepth));
        expected.Extend(
            Vector3(p.x + WorldViewImpl::kTileHalfWidth, p.y, p.z + WorldViewImpl::kTileHalfDepth));
    }
    const Aabb after = view.GetSceneBox();
    EXPECT_LT(after.Max().x, before.Max().x - 1.0f);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR((&after.Min().x)[axis], (&expected.Min().x)[axis], 1e-3f) << axis;
        EXPECT_NEAR((&after.Max().x)[axis], (&expected.Max().x)[axis], 1e-3f) << axis;
    }
    view.Unload();
}

TEST_F(WorldViewGlTest, SceneTargetPathsShowTheSameLevel)
{
    // The application's scene target and post effects, as it makes them.
    RenderTargetRef target =
        m_device->GetRenderTargetPool()->Create(StringId("scene"), kWidth, kHeight, kTextureA8R8G8B8, 0, 1);
    PostEffectChain chain(m_device);
    const ResourceGroup* group = m_bed->group.Get();
    chain.SetTextures(
        GetTexture(group, StringId("Graphics/Textures/PostEffects/noise.tga"), StringId()).Get(),
        GetTexture(group, StringId("Graphics/Textures/PostEffects/vignette.tga"), StringId()).Get());
    m_application.sceneTarget = target.Get();
    m_application.postEffects = &chain;

    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    for (int i = 0; i < 300 && !view.IsIntroCameraFinished(); ++i)
        Frame(1.0 / 30.0);
    Frame(1.0 / 30.0);
    const std::vector<float> direct = Draw("world_view_direct");
    view.SetAntialiasing(1);
    const std::vector<float> copied = Draw("world_view_copied");
    view.SetAntialiasing(0);
    view.SetPostEffects(1);
    const std::vector<float> composed = Draw("world_view_post_effects");
    ASSERT_EQ(direct.size(), kWidth * kHeight * 4);
    ASSERT_EQ(copied.size(), direct.size());
    ASSERT_EQ(composed.size(), direct.size());

    // The copy through the scene target shows the direct picture; the post
    // effects keep land apart from the fog.
    const MapGrid& grid = *m_state->GetMatch()->GetMapGrid();
    const ColourRgb fog = m_application.fog;
    const float* corner = &composed[(2 * kWidth + 2) * 4];
    const ColourRgb composedFog{corner[0], corner[1], corner[2]};
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        uint32_t x = 0;
        uint32_t y = 0;
        if (tile.GetState() != kTileStatePresent || !PixelOf(view.GetTileAnchorPosition(tile), x, y))
            continue;
        const size_t at = (y * kWidth + x) * 4;
        const ColourRgb land{direct[at], direct[at + 1], direct[at + 2]};
        EXPECT_LT(Distance(&copied[at], land), 0.05f) << "tile " << i;
        EXPECT_GT(Distance(&direct[at], fog), 0.1f) << "tile " << i;
        EXPECT_GT(Distance(&composed[at], composedFog), 0.1f) << "tile " << i;
    }
    view.Unload();
    m_device->GetRenderTargetPool()->Release(target.Get());
}

TEST_F(WorldViewGlTest, PlayStateRunsTheFrameUntilTheIntroEndsWithFogAndLightsFollowingTheDay)
{
    // Half a day in: the clock starts in the night.
    const float cycle = GeneralProperties::GetDayNightCycleDuration();
    StartMatch(cycle * 1.5f);
    WorldViewImpl& view = m_view->GetImpl();
    EXPECT_NEAR(view.GetTimeOfDay(), 0.5f, 0.001f) << "a start beyond a cycle is reduced into it";
    EXPECT_FALSE(view.IsIntroCameraFinished());
    EXPECT_FALSE(view.IsHudMovieActive());

    Scene& scene = *GetHeldScene(m_application.scene);
    const LightNode* sun = static_cast<const LightNode*>(
        FindNodeOfKind(scene.GetRoot(), SceneNodeKind::DirectionalLight, StringId("sun")));
    ASSERT_NE(sun, nullptr);
    const TimeOfDayLook& look = view.GetTimeOfDayLook();
    std::vector<ColourRgb> fogs;
    int frames = 0;
    for (; frames < 120; ++frames)
    {
        Frame(0.5);
        // This frame's look is the day's at the frame's time of day.
        const float t = view.GetFrame().GetTimeOfDay();
        const Vector3 fog = look.EvaluateFogColour(t);
        EXPECT_NEAR(m_application.fog.r, fog.x, 1e-6f);
        EXPECT_NEAR(m_application.fog.b, fog.z, 1e-6f);
        Vector3 colour;
        float intensity = 0.0f;
        look.EvaluateLight(kDayLightSun, t, colour, intensity);
        EXPECT_NEAR(sun->GetIntensity(), intensity, 1e-6f);
        EXPECT_NEAR(sun->GetColour().y, colour.y, 1e-6f);
        if (view.IsIntroCameraFinished() && view.IsHudMovieActive())
            break;
    }
    EXPECT_LT(frames, 120) << "the intro camera ends and the play state leaves the intro";
    const ColourRgb night = m_application.fog;

    // The first dawn: the fog is another colour, and the clock keeps running.
    const float before = view.GetTimeOfDay();
    for (int i = 0; i < 200; ++i)
        Frame(1.0);
    EXPECT_NEAR(view.GetTimeOfDay() - before, 200.0f / cycle, 0.01f);
    const ColourRgb later = m_application.fog;
    EXPECT_GT(std::fabs(later.r - night.r) + std::fabs(later.g - night.g) + std::fabs(later.b - night.b),
              0.05f);

    // A member that no player is shows nothing; a player's notice goes
    // after 5 s.
    std::vector<std::string>& hud = m_services.hud.calls;
    hud.clear();
    m_view->ShowMemberLeftNotice(12345);
    m_view->ShowMemberLeftNotice(kLocalId);
    for (int i = 0; i < 7; ++i)
        Frame(1.0);
    std::vector<std::string> notices;
    for (const std::string& call : hud)
    {
        if (call.rfind("player left", 0) == 0 || call == "hide error dialog")
            notices.push_back(call);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"player left member", "hide error dialog"}));
    view.Unload();
    EXPECT_TRUE(scene.GetRoot()->GetChildren().IsEmpty());
}

TEST_F(WorldViewGlTest, ContentTheLevelCannotGoWithoutIsAFatalContentErrorNamingIt)
{
    // The grass theme's sun loses its colour curve, the lighting scene its
    // sun and the camera scene its rig.
    const ResourceGroup* group = m_bed->group.Get();
    String failure;
    const PostProcessSettings* settings =
        FetchTypedContentObject<PostProcessSettings>(group, "PostProcessSettings", "", failure);
    ASSERT_NE(settings, nullptr) << failure.CStr();
    settings->GetSunLight()->SetLightColour(nullptr);
    FindNodeOfKind(FindVisualScene(group, StringId("lighting"))->GetRoot(), SceneNodeKind::DirectionalLight,
                   StringId("sun"))
        ->RemoveFromParent();
    FindNodeByName(FindVisualScene(group, StringId("camera_out"))->GetRoot(), StringId("camera_TRANSFORM"))
        ->RemoveFromParent();

    ContentTestBed::FatalErrors().clear();
    StartMatch(0.0f);
    std::vector<std::string> reported;
    for (const auto& [code, message] : ContentTestBed::FatalErrors())
    {
        EXPECT_EQ(code, 1) << message;
        reported.push_back(message);
    }
    const std::vector<std::string> expected = {
        "The level scene has no curve \"PostProcessSettings.SunLight.LightColour\".",
        "The level scene has no node \"camera_TRANSFORM\".",
        "The level scene has no perspective camera \"Camera\".",
        "The level scene has no light \"sun\".",
    };
    EXPECT_EQ(reported, expected);
    // The level still runs without what is missing.
    for (int i = 0; i < 3; ++i)
        Frame(0.5);
    m_view->GetImpl().Unload();
}

} // namespace

TEST_F(WorldViewGlTest, ANightStartIsLitAndTheCameraPansToOneTileInsideTheBoard)
{
    // Half way through the cycle lies between dusk and dawn.
    StartMatch(GeneralProperties::GetDayNightCycleDuration() * 0.5f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    Frame(0.1);
    EXPECT_EQ(view.GetLightPhaseValue(), kLightPhaseNight);
    ASSERT_NE(view.GetRig(), nullptr);
    // Each player has a focus indicator under the tiles, and the arrow waits hidden.
    for (uint32_t player = 0; player < 2; ++player)
    {
        ASSERT_NE(view.GetFocusIndicator(player), nullptr);
        EXPECT_EQ(view.GetFocusIndicator(player)->GetNode()->GetParent(), view.GetTileContainerNode());
    }
    EXPECT_EQ(view.GetFocusIndicator(2), nullptr);
    ASSERT_NE(view.GetArrowModel(), nullptr);
    EXPECT_FALSE(view.GetArrowModel()->IsVisible());

    // Held right and forward, the rig runs to the board's far corner and
    // stops a tile inside it.
    m_application.keys.held = {CameraControl::kActionPanRight, CameraControl::kActionPanForward};
    const float startX = view.GetCameraRigPosition().x;
    for (int i = 0; i < 400; ++i)
    {
        m_view->UpdateCameraControl(CameraRig::kControlPan);
        Frame(0.1);
    }
    const Aabb& box = view.GetSceneBox();
    ASSERT_TRUE(box.IsValid());
    const Vector3 rig = view.GetCameraRigPosition();
    EXPECT_GT(rig.x, startX);
    EXPECT_NEAR(rig.x, box.Max().x - CameraRig::kTileWidth, 1e-3f);
    EXPECT_NEAR(rig.z, box.Max().z - CameraRig::kTileDepth, 1e-3f);

    // Let go: the rig comes to rest.
    m_application.keys.held.clear();
    for (int i = 0; i < 100; ++i)
    {
        m_view->UpdateCameraControl(CameraRig::kControlPan);
        Frame(0.1);
    }
    EXPECT_EQ(view.GetRig()->GetVelocityX(), 0.0f);
    view.Unload();
}

TEST_F(WorldViewGlTest, ATileToppingIsPickedWhereItsAnchorShowsOnScreen)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    PhysicsWorld* world = m_state->GetPhysicsWorld();
    ASSERT_NE(world, nullptr);
    const MapGrid* grid = m_state->GetMatch()->GetMapGrid();
    ASSERT_NE(grid, nullptr);
    const Tile* tile = nullptr;
    uint32_t x = 0;
    uint32_t y = 0;
    for (uint32_t i = 0; tile == nullptr && i < grid->GetTileCount(); ++i)
        if (grid->TileByIndex(i)->GetState() == kTileStatePresent &&
            PixelOf(m_view->GetTileAnchorPosition(*grid->TileByIndex(i)), x, y))
            tile = grid->TileByIndex(i);
    ASSERT_NE(tile, nullptr);

    const Vector3 at = m_view->GetTileAnchorPosition(*tile);
    TileCollisionTag tag{kTileCollisionTopping, tile->GetPosition().column, tile->GetPosition().row};
    OwnerPtr<CollisionObject> topping = MakeCube(5.0f, at.x, at.y, at.z, "ToppingCollisionGroup");
    topping->SetUserValue(reinterpret_cast<uintptr_t>(&tag));
    world->AddObject(*topping);

    TilePosition picked{99, 99};
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    EXPECT_EQ(m_view->PickTileAtScreenPoint(px, py, StringId("ToppingCollisionGroup"), picked),
              kTileCollisionTopping);
    EXPECT_EQ(picked, tile->GetPosition());
    // Other groups do not see the topping; a group nothing was put in hits nothing.
    EXPECT_EQ(m_view->PickTileAtScreenPoint(px, py, StringId("WalkerCollisionGroup"), picked),
              WorldView::kPickNone);
    world->RemoveObject(*topping);
    m_view->GetImpl().Unload();
}

// The developer's collision drawing: while it is on, every drawn frame puts
// the collision world's shapes into debug lines that the next update shows in
// the scene; switched off, the lines run out, and the unload lets them go.
TEST_F(WorldViewGlTest, TheCollisionWorldShowsAsDebugLinesWhileSwitchedOn)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    PhysicsWorld* world = m_state->GetPhysicsWorld();
    ASSERT_NE(world, nullptr);
    OwnerPtr<CollisionObject> cube = MakeCube(5.0f, 0.0f, 0.0f, 0.0f, "ToppingCollisionGroup");
    world->AddObject(*cube);
    WorldViewImpl& view = m_view->GetImpl();
    Draw("collision_world_off");
    EXPECT_EQ(view.GetDebugLines(), nullptr) << "nothing is made while it is off";

    m_view->SetCollisionDebugVisible(true);
    EXPECT_TRUE(m_view->IsCollisionDebugVisible());
    Draw("collision_world_queued");
    ASSERT_NE(view.GetDebugLines(), nullptr);
    EXPECT_GE(view.GetDebugLines()->GetLineCount(), 12u) << "at least the cube's edges";
    Frame(0.1);
    EXPECT_GE(view.GetDebugLines()->GetBatchesInUse(), 1u);
    Draw("collision_world_on");

    m_view->SetCollisionDebugVisible(false);
    Draw("collision_world_after");
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(view.GetDebugLines()->GetLineCount(), 0u);
    EXPECT_EQ(view.GetDebugLines()->GetBatchesInUse(), 0u);
    world->RemoveObject(*cube);
    view.Unload();
    EXPECT_EQ(view.GetDebugLines(), nullptr);
}

// The HUD's soldier counts and indicators stand over their tiles: the view
// projects a tile's anchor plus a world offset to where the rendered picture
// shows it, for every tile in view and at several window shapes.
TEST_F(WorldViewGlTest, HudFiguresAreProjectedToWhereTheirTileShows)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    const MapGrid* grid = m_state->GetMatch()->GetMapGrid();
    ASSERT_NE(grid, nullptr);
    const Vector3 offset(0.0f, 3.0f, 0.0f);
    for (const float aspect : {static_cast<float>(kWidth) / kHeight, 16.0f / 9.0f, 4.0f / 3.0f})
    {
        m_views.SetCameraAspectRatio(*m_state, aspect);
        Frame(0.05);
        int placed = 0;
        float firstU = -1.0f;
        bool spread = false;
        for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        {
            const Tile& tile = *grid->TileByIndex(i);
            uint32_t x = 0;
            uint32_t y = 0;
            if (tile.GetState() != kTileStatePresent ||
                !PixelOf(m_view->GetTileAnchorPosition(tile) + offset, x, y))
                continue;
            float u = -1.0f;
            float v = -1.0f;
            ASSERT_TRUE(m_views.ProjectTile(*m_state, tile, offset, u, v)) << "tile " << i;
            EXPECT_NEAR(u * kWidth, x + 0.5f, 1.0f) << "tile " << i << " aspect " << aspect;
            EXPECT_NEAR(v * kHeight, y + 0.5f, 1.0f) << "tile " << i << " aspect " << aspect;
            spread = spread || (firstU >= 0.0f && std::fabs(u - firstU) > 0.05f);
            firstU = firstU < 0.0f ? u : firstU;
            ++placed;
        }
        EXPECT_GT(placed, 3) << "aspect " << aspect;
        EXPECT_TRUE(spread) << "tiles do not all land in one place";
    }
    // A match without a view of its own places nothing.
    PlayState other(GameModeRecord(), 0, 0, m_services.Services());
    float u = 0.0f;
    float v = 0.0f;
    EXPECT_FALSE(m_views.ProjectTile(other, *grid->TileByIndex(0), offset, u, v));
    m_view->GetImpl().Unload();
}

// The highlight overlays read at a glance at every time of day, sampled in
// eighths over the whole day-night cycle (the bright phase included): a tile
// the player may pick ("usable") changes its picture plainly, a focused one
// it may not ("unavailable") only a little, and one out of range is veiled.
// The frames are saved as world_view_highlights_<time>.tga.
TEST_F(WorldViewGlTest, AvailableTargetsStandOutAndUnavailableOnesStayQuietAtEveryTimeOfDay)
{
    const float cycle = GeneralProperties::GetDayNightCycleDuration();
    const struct
    {
        const char* name;
        float start;
    } times[] = {{"dawn", 0.0f},
                 {"morning", cycle * 0.125f},
                 {"day", cycle * 0.25f},
                 {"afternoon", cycle * 0.375f},
                 {"night", cycle * 0.5f},
                 {"late_night", cycle * 0.625f},
                 {"small_hours", cycle * 0.75f},
                 {"before_dawn", cycle * 0.875f}};
    for (const auto& time : times)
    {
        SCOPED_TRACE(time.name);
        StartMatch(time.start);
        m_view->SkipIntro();
        Frame(0.1);
        const MapGrid* grid = m_state->GetMatch()->GetMapGrid();
        ASSERT_NE(grid, nullptr);
        // Three tiles in view, each with the pixel of its centre.
        struct Shown
        {
            VisualTile* tile;
            uint32_t state, x, y;
        };
        std::vector<Shown> shown;
        const uint32_t states[] = {8, 10, 0}; // usable, unavailable, out of range
        for (uint32_t i = 0; i < grid->GetTileCount() && shown.size() < 3; ++i)
        {
            const Tile& tile = *grid->TileByIndex(i);
            VisualTile* visual = m_view->GetImpl().GetVisualTile(tile.GetPosition());
            uint32_t x = 0;
            uint32_t y = 0;
            if (visual != nullptr && tile.GetState() == kTileStatePresent &&
                PixelOf(m_view->GetTileAnchorPosition(tile), x, y))
                shown.push_back({visual, states[shown.size()], x, y});
        }
        ASSERT_EQ(shown.size(), 3u);
        const std::vector<float> plain = Draw((std::string("world_view_plain_") + time.name).c_str());
        for (const Shown& s : shown)
            s.tile->ShowOnlyHighlight(static_cast<int32_t>(s.state));
        const std::vector<float> marked = Draw((std::string("world_view_highlights_") + time.name).c_str());
        ASSERT_EQ(plain.size(), static_cast<size_t>(kWidth) * kHeight * 4);
        ASSERT_EQ(marked.size(), plain.size());
        // How much the picture changed, on average, in a box about the tile.
        auto change = [&](const Shown& s)
        {
            constexpr int kReach = 12;
            float sum = 0.0f;
            int count = 0;
            for (int y = static_cast<int>(s.y) - kReach; y <= static_cast<int>(s.y) + kReach; ++y)
                for (int x = static_cast<int>(s.x) - kReach; x <= static_cast<int>(s.x) + kReach; ++x)
                {
                    if (x < 0 || y < 0 || x >= static_cast<int>(kWidth) || y >= static_cast<int>(kHeight))
                        continue;
                    const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
                    sum += Distance(&marked[at], ColourRgb{plain[at], plain[at + 1], plain[at + 2]});
                    ++count;
                }
            return count > 0 ? sum / static_cast<float>(count) : 0.0f;
        };
        std::printf("%s: usable %.3f, unavailable %.3f, out of range %.3f\n", time.name, change(shown[0]),
                    change(shown[1]), change(shown[2]));
        EXPECT_GT(change(shown[0]), 0.1f) << "a target the player may pick is plainly marked";
        EXPECT_LT(change(shown[1]), change(shown[0]) * 0.6f) << "an unavailable tile stays quiet";
        EXPECT_GT(change(shown[2]), 0.05f) << "a tile out of range is veiled";
        m_view->GetImpl().Unload();
    }
}

TEST_F(WorldViewGlTest, HighlightCallsReachTheBoardsVisualTiles)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    const MapGrid* grid = m_state->GetMatch()->GetMapGrid();
    ASSERT_NE(grid, nullptr);
    std::vector<const Tile*> tiles;
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        if (m_view->GetImpl().GetVisualTile(grid->TileByIndex(i)->GetPosition()) != nullptr)
            tiles.push_back(grid->TileByIndex(i));
    ASSERT_GE(tiles.size(), 2u);
    auto visual = [&](const Tile* tile) { return m_view->GetImpl().GetVisualTile(tile->GetPosition()); };
    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    const uint32_t outOfRange =
        static_cast<uint32_t>(std::find(names, names + count, std::string("out_of_range")) - names);
    ASSERT_LT(outOfRange, count);
    auto shown = [&](const Tile* tile)
    {
        uint32_t n = 0;
        for (uint32_t i = 0; i < count; ++i)
            n += visual(tile)->IsHighlightVisible(i) ? 1 : 0;
        return n;
    };

    // The lock switches the tile's highlights off and on again.
    m_view->SetHighlightLock(*tiles[0], false);
    EXPECT_FALSE(visual(tiles[0])->AreHighlightsEnabled());
    m_view->SetHighlightLock(*tiles[0], true);
    EXPECT_TRUE(visual(tiles[0])->AreHighlightsEnabled());

    // One tile's highlights, then every tile's.
    visual(tiles[0])->ShowOnlyHighlight(12);
    visual(tiles[1])->ShowOnlyHighlight(12);
    m_view->ClearTileHighlight(*tiles[0]);
    EXPECT_EQ(shown(tiles[0]), 0u);
    EXPECT_EQ(shown(tiles[1]), 1u);
    m_view->ClearTileHighlights();
    EXPECT_EQ(shown(tiles[1]), 0u);

    // The end of a range display lets the build highlights of the tiles it
    // marked show again and leaves the others alone: the selected tile keeps
    // its mark.
    MatchFacade& match = *m_state->GetMatch();
    const MapGrid& board = *match.GetMapGrid();
    const uint32_t current = match.GetCurrentPlayer();
    Tile* source = board.TileByIndex(tiles[1]->GetIndex());
    match.GetPlayer(current)->SetMoveSource(source);
    match.ComputeRangeSet(source->GetIndex(), kRangeSoldierMove);
    m_view->ShowRange(source->GetIndex(), kRangeSoldierMove, current);
    ASSERT_TRUE(match.HasTargetList() && !match.GetTargetList()->IsEmpty());
    const Tile* outside = board.TileByIndex((*match.GetTargetList())[0]);
    ASSERT_TRUE(visual(outside)->IsHighlightVisible(outOfRange));
    visual(source)->ShowOnlyHighlight(11);
    m_view->ClearRangeHighlights();
    EXPECT_FALSE(visual(outside)->IsHighlightVisible(outOfRange));
    EXPECT_TRUE(visual(outside)->IsBuildHighlightLocked());
    EXPECT_TRUE(visual(source)->IsHighlightVisible(11));

    // A player without a focused tile has nowhere to place an indicator.
    m_state->GetMatch()->GetPlayer(0)->SetFocusTile(nullptr, 0);
    m_view->PlaceFocusIndicator(0, 2, 0.0f);
    m_view->GetImpl().Unload();
}

namespace
{
// The nodes named name anywhere below node.
void CollectNamed(const SceneNode* node, StringId name, std::vector<SceneNode*>& found)
{
    for (SceneNode* child : node->GetChildren())
    {
        if (child->GetName() == name)
            found.push_back(child);
        CollectNamed(child, name, found);
    }
}
} // namespace

TEST_F(WorldViewGlTest, BirdsAndLeavesLiveOverTheLevelAndABirdUnderTheCursorBurstsOnce)
{
    RecordingMatchAudio audio;
    m_application.audio = &audio;
    StartMatch(0.0f);
    m_view->SkipIntro();
    WorldViewImpl& view = m_view->GetImpl();
    ASSERT_NE(view.GetBirds(), nullptr);
    EXPECT_EQ(view.GetBirds()->GetPathCount(), 3u);

    // A minute of the level draws birds and leaves from the view's own
    // sequence only.
    Platform::SeedRand(4321);
    for (int i = 0; i < 60 * 30; ++i)
        Frame(1.0 / 30.0);
    const int next = RandomInt(0, 32767);
    Platform::SeedRand(4321);
    EXPECT_EQ(next, RandomInt(0, 32767)) << "the process-wide generator moved";
    const auto asked = [this](const char* effect) {
        return std::count(m_particleFactory.effects.begin(), m_particleFactory.effects.end(),
                          StringId(effect));
    };
    EXPECT_GT(asked("Leaves"), 0);
    ASSERT_GT(view.GetBirds()->GetFlyingCount(), 0u);

    // The first bird whose body shows on the picture, inside its screen box,
    // once a draw has fitted the camera to the picture.
    Draw("world_view_birds_minute");
    const CameraNode& camera = *view.GetCamera();
    SceneNode* body = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    for (int i = 0; i < 120 * 30 && body == nullptr; ++i)
    {
        Frame(1.0 / 30.0);
        for (uint32_t b = 0; b < view.GetBirds()->GetFlyingCount() && body == nullptr; ++b)
        {
            SceneNode* part = FindNodeByName(view.GetBirds()->GetBirdNode(b), StringId("bird_body"));
            ASSERT_NE(part, nullptr);
            Matrix4 matrix;
            CameraViewProjection(matrix, camera);
            Vector2 centre;
            ProjectToPixels(centre, static_cast<TransformNode*>(part)->GetWorldMatrix().GetTranslation(),
                            matrix, kWidth, kHeight);
            x = std::floor(centre.x) + 0.5f;
            y = std::floor(centre.y) + 0.5f;
            if (ScreenBoxContainsPoint(part->GetBounds(), camera, kWidth, kHeight, x, y))
                body = part;
        }
    }
    ASSERT_NE(body, nullptr) << "a bird flies over the picture";
    const std::vector<float> before = Draw("world_view_birds");

    // Every part under the cursor bursts once: its sounds, the click's bonus
    // sounds and its explosion; a second click and a flight touching the
    // body find them burst already.
    SceneNode* bird = body->GetParent();
    uint32_t under = 0;
    for (SceneNode* part : bird->GetChildNodes())
    {
        // A part bursts only while it shows a model.
        const auto& models = part->GetModelNodes();
        const bool shows =
            std::any_of(models.begin(), models.end(),
                        [](SceneNode* model) { return static_cast<ModelNode*>(model)->IsVisible(); });
        under += shows && ScreenBoxContainsPoint(part->GetBounds(), camera, kWidth, kHeight, x, y) ? 1 : 0;
    }
    m_application.keys.cursorX = x;
    m_application.keys.cursorY = y;
    audio.played.clear();
    m_view->HitBirdsAtCursor();
    m_view->HitBirdsAtCursor();
    view.HitBirdsInBox(body);
    std::vector<uint64_t> expected;
    for (uint32_t i = 0; i < under; ++i)
        for (const char* name : {"easter_egg_bird_dying", "easter_egg_bird_explosion",
                                 "easter_egg_bird_bonus", "easter_egg_bird_laser"})
            expected.push_back(StringId(name).GetValue());
    std::vector<uint64_t> played;
    for (const RecordingMatchAudio::Play& play : audio.played)
        played.push_back(play.name);
    EXPECT_EQ(played, expected);
    std::vector<SceneNode*> explosions;
    CollectNamed(bird, StringId("easter_egg_bird_explosion"), explosions);
    EXPECT_EQ(explosions.size(), under);
    EXPECT_EQ(asked("EasterEgg_BirdExplosion"), under);

    // The burst body showed in the picture and is gone from the next one;
    // nothing else changed.
    const std::vector<float> after = Draw("world_view_birds_hit");
    ASSERT_EQ(before.size(), kWidth * kHeight * 4);
    ASSERT_EQ(after.size(), before.size());
    Matrix4 matrix;
    CameraViewProjection(matrix, camera);
    const auto screenRect = [&](const Aabb& box, float rect[4])
    {
        rect[0] = rect[1] = 1e9f;
        rect[2] = rect[3] = -1e9f;
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vector3 p((corner & 1) ? box.Max().x : box.Min().x,
                            (corner & 2) ? box.Max().y : box.Min().y,
                            (corner & 4) ? box.Max().z : box.Min().z);
            Vector2 at;
            ProjectToPixels(at, p, matrix, kWidth, kHeight);
            rect[0] = std::min(rect[0], at.x - 1.0f);
            rect[1] = std::min(rect[1], at.y - 1.0f);
            rect[2] = std::max(rect[2], at.x + 1.0f);
            rect[3] = std::max(rect[3], at.y + 1.0f);
        }
    };
    float bodyRect[4];
    float birdRect[4];
    screenRect(body->GetBounds(), bodyRect);
    screenRect(bird->GetBounds(), birdRect);
    const auto inside = [](const float rect[4], uint32_t px, uint32_t py)
    { return rect[0] <= px && px <= rect[2] && rect[1] <= py && py <= rect[3]; };
    uint32_t changedOnBody = 0;
    uint32_t changedElsewhere = 0;
    for (uint32_t py = 0; py < kHeight; ++py)
        for (uint32_t px = 0; px < kWidth; ++px)
        {
            const size_t at = (py * kWidth + px) * 4;
            const ColourRgb shown{before[at], before[at + 1], before[at + 2]};
            if (Distance(&after[at], shown) < 0.05f)
                continue;
            changedOnBody += inside(bodyRect, px, py) ? 1 : 0;
            changedElsewhere += inside(birdRect, px, py) ? 0 : 1;
        }
    EXPECT_GT(changedOnBody, 0u);
    EXPECT_EQ(changedElsewhere, 0u);
    // The level's unload takes the birds with their nodes: a frame after it
    // touches none of them.
    view.Unload();
    EXPECT_EQ(view.GetBirds(), nullptr);
    Frame(1.0 / 30.0);
}

namespace
{
// Model nodes anywhere below node.
size_t CountModels(const SceneNode* node)
{
    if (node == nullptr)
        return 0;
    size_t count = node->GetKind() == SceneNodeKind::Model ? 1 : 0;
    for (const SceneNode* child : node->GetChildren())
        count += CountModels(child);
    return count;
}
} // namespace

TEST_F(WorldViewGlTest, BuildsSoldiersHeightsAndCollapsesReachTheBoardThroughTheMatchsView)
{
    const ResourceGroup* group = m_bed->group.Get();
    m_application.arrowGeometry = CreateArrowGeometry(group, m_device);
    m_application.arrowMaterials[0] = CreateArrowMaterial(group);
    m_application.arrowMaterials[1] = CreateRedArrowMaterial(group);
    StartMatch(0.0f);
    m_view->SkipIntro();
    WorldViewImpl& view = m_view->GetImpl();
    MatchFacade& match = *m_state->GetMatch();
    const MapGrid& grid = *match.GetMapGrid();
    // The opening camera move to the local player comes to its end.
    const Vector3 start = m_view->GetCameraRigPosition();
    Vector3 rig = start;
    for (int i = 0; i < 200; ++i)
    {
        Frame(0.1);
        const Vector3 now = m_view->GetCameraRigPosition();
        if (!ApproxEqual(now, start, 1.0f) && ApproxEqual(now, rig, 1e-4f))
            break;
        rig = now;
    }
    ASSERT_FALSE(ApproxEqual(m_view->GetCameraRigPosition(), start, 1.0f)) << "the camera went to the player";

    // A tile of the local player's, and the farthest unowned tile in the
    // picture (the top-most: little stands behind it) to collapse.
    Tile* home = nullptr;
    Tile* victim = nullptr;
    uint32_t vx = 0;
    uint32_t vy = kHeight;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        Tile* tile = grid.TileByIndex(i);
        uint32_t x = 0;
        uint32_t y = 0;
        if (tile->GetState() != kTileStatePresent || !PixelOf(view.GetTileAnchorPosition(*tile), x, y))
            continue;
        if (home == nullptr && tile->IsOwned() && tile->GetOwner() == 0)
            home = tile;
        else if (!tile->IsOwned() && y < vy)
        {
            victim = tile;
            vx = x;
            vy = y;
        }
    }
    ASSERT_NE(home, nullptr);
    ASSERT_NE(victim, nullptr);
    VisualTile* built = view.GetVisualTile(home->GetPosition());
    ASSERT_NE(built, nullptr);

    // A cannon and a barrack go up and soldiers move in: the rebuilt visual
    // shows them; the soldiers leave and their walker goes.
    home->AddCannon();
    home->AddBarrack();
    home->SetTotalSoldiers(4);
    EXPECT_FALSE(built->IsCannonShown());
    const Vector3 anchor = m_view->GetTileAnchorPosition(*home);
    m_view->RebuildTile(*home);
    EXPECT_TRUE(ApproxEqual(m_view->GetTileAnchorPosition(*home), anchor, 1e-3f))
        << "the rebuilt model stands in its place at once";
    EXPECT_TRUE(built->IsCannonShown());
    EXPECT_TRUE(built->IsBarrackShown());
    EXPECT_GT(CountModels(built->GetCannonBarrackNode()), 0u);
    EXPECT_TRUE(built->IsWalkerShown());
    home->SetTotalSoldiers(0);
    m_view->UpdateWalkerModel(*home);
    EXPECT_FALSE(built->IsWalkerShown());
    home->SetTotalSoldiers(2);
    m_view->UpdateWalkerModel(*home);
    EXPECT_TRUE(built->IsWalkerShown());
    EXPECT_GT(CountModels(built->GetWalkerNode()), 0u);

    // The tile rises half a layer above three and settles again.
    m_view->SetTileHeight(*home, 3, 0.5f);
    EXPECT_FLOAT_EQ(built->GetLocationNode()->GetTranslation().y, 21.0f);
    m_view->SetTileHeight(*home, home->GetLayers(), 0.0f);
    EXPECT_FLOAT_EQ(built->GetLocationNode()->GetTranslation().y,
                    6.0f * static_cast<float>(home->GetLayers()));

    // The move arrow from the tile to the victim: shown, red, normal, hidden.
    ModelNode* arrow = view.GetArrowModel();
    ASSERT_NE(arrow, nullptr);
    auto arrowIn = [&](const MaterialResource& material)
    {
        bool all = arrow->SubMeshesBegin() != arrow->SubMeshesEnd();
        for (SubMesh* const* it = arrow->SubMeshesBegin(); it != arrow->SubMeshesEnd(); ++it)
            all = all && (*it)->GetMaterialHandle().Get() == material.GetHandle().Get();
        return all;
    };
    m_view->ShowFocusArrow(0, *home, *victim);
    m_view->SetFocusIndicatorVisible(0, true);
    EXPECT_TRUE(arrow->IsVisible());
    m_view->SetFocusMoveLook(0, 1);
    EXPECT_TRUE(arrowIn(m_application.arrowMaterials[1]));
    m_view->SetFocusMoveLook(0, 0);
    EXPECT_TRUE(arrowIn(m_application.arrowMaterials[0]));
    m_view->SetFocusIndicatorVisible(0, false);
    EXPECT_FALSE(arrow->IsVisible());

    // The victim is picked where it shows, until it breaks.
    const float px = static_cast<float>(vx) + 0.5f;
    const float py = static_cast<float>(vy) + 0.5f;
    TilePosition picked{99, 99};
    EXPECT_EQ(m_view->PickTileAtScreenPoint(px, py, StringId("ToppingCollisionGroup"), picked),
              kTileCollisionTopping);
    EXPECT_EQ(picked, victim->GetPosition());
    EXPECT_LT(m_view->GetTileRotationSector(*victim), 6u);
    Frame(0.1);
    const std::vector<float> standing = Draw("world_view_before_collapse");
    ASSERT_EQ(standing.size(), kWidth * kHeight * 4);

    const float length = m_view->StartTileCollapse(*victim, 0, 10);
    EXPECT_GT(length, 0.0f);
    victim->Remove();
    picked = TilePosition{99, 99};
    m_view->PickTileAtScreenPoint(px, py, StringId("ToppingCollisionGroup"), picked);
    EXPECT_NE(picked, victim->GetPosition());
    // Half way down the broken tile still stands in the scene; at the end
    // of its animation it goes, and the picture no longer shows it.
    Frame(length * 0.5f);
    ASSERT_TRUE(view.HasVisualTile(*victim));
    const size_t locations = view.GetTileContainerNode()->GetChildren().Size();
    Frame(length * 0.5f);
    m_view->RemoveVisualTile(*victim);
    EXPECT_FALSE(view.HasVisualTile(*victim));
    EXPECT_EQ(view.GetVisualTile(victim->GetPosition()), nullptr);
    EXPECT_EQ(view.GetTileContainerNode()->GetChildren().Size(), locations - 1);
    EXPECT_EQ(m_view->GetTileRotationSector(*victim), 0u);
    EXPECT_EQ(m_view->PlayTileAnimation(*victim, 0), 0.0f) << "a tile without a visual plays nothing";
    Frame(0.1);
    const std::vector<float> gone = Draw("world_view_build_and_collapse");
    ASSERT_EQ(gone.size(), standing.size());
    const size_t at = (vy * kWidth + vx) * 4;
    const ColourRgb before{standing[at], standing[at + 1], standing[at + 2]};
    EXPECT_GT(Distance(&gone[at], before), 0.05f) << "the collapsed tile is no longer drawn";

    view.Unload();
    RemoveArrowMaterials();
}

TEST_F(WorldViewGlTest, TileAnimationsLastAsTheirClipsAndUnknownTypesPlayNothing)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    const MapGrid& grid = *m_state->GetMatch()->GetMapGrid();
    const Tile* tile = nullptr;
    for (uint32_t i = 0; tile == nullptr && i < grid.GetTileCount(); ++i)
        if (m_view->GetImpl().HasVisualTile(*grid.TileByIndex(i)))
            tile = grid.TileByIndex(i);
    ASSERT_NE(tile, nullptr);
    const struct
    {
        int32_t type;
        bool plays;
    } cases[] = {{0, true},
                 {static_cast<int32_t>(TileAnimationTable::kDropImpact), true},
                 {static_cast<int32_t>(TileAnimationTable::kTypeCount) - 1, true},
                 {static_cast<int32_t>(TileAnimationTable::kTypeCount), false},
                 {-1, false}};
    for (const auto& c : cases)
    {
        const float length = m_view->PlayTileAnimation(*tile, c.type);
        if (c.plays)
            EXPECT_GT(length, 0.0f) << c.type;
        else
            EXPECT_EQ(length, 0.0f) << c.type;
    }
    m_view->GetImpl().Unload();
}

TEST_F(WorldViewGlTest, CameraShakesFadeOutAndCameraMovesEndOverAPlayersFocusTile)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    WorldViewImpl& view = m_view->GetImpl();

    // A looping shake runs until its fade has passed, scaled down on the way.
    EXPECT_FALSE(m_view->IsCameraShaking());
    m_view->StartCameraShake(StringId("camshake_cracked"), true, 1.0f);
    EXPECT_TRUE(m_view->IsCameraShaking());
    Frame(0.1);
    m_view->FadeOutCameraShake(0.5f);
    Frame(0.3);
    EXPECT_TRUE(m_view->IsCameraShaking());
    EXPECT_GT(view.GetRig()->GetShakeIntensity(), 0.0f);
    EXPECT_LT(view.GetRig()->GetShakeIntensity(), 1.0f);
    Frame(0.3);
    EXPECT_FALSE(m_view->IsCameraShaking());

    // Each player's camera move starts at the rig, keeps its height and ends
    // where the camera's line of sight through the player's focus tile meets
    // the ground; that tile is the player's, and stays in view there.
    for (uint32_t player = 0; player < 2; ++player)
    {
        const SharedPtr<VisualTile> focus = view.FindFocusTileOfPlayer(player);
        ASSERT_TRUE(focus) << player;
        EXPECT_EQ(focus->GetTile().GetOwner(), static_cast<int32_t>(player));
        const SharedPtr<GameEvent> event = m_view->MakeCameraMoveToPlayerEvent(player);
        ASSERT_TRUE(event) << player;
        ASSERT_EQ(event->GetEventType(), kEventCameraMove);
        const CameraMoveEvent& move = static_cast<const CameraMoveEvent&>(*event);
        const Vector3 rig = m_view->GetCameraRigPosition();
        EXPECT_FLOAT_EQ(move.GetFrom().x, rig.x);
        EXPECT_FLOAT_EQ(move.GetFrom().z, rig.z);
        EXPECT_FLOAT_EQ(move.GetTo().y, rig.y);
        const Vector3 anchor = focus->GetAnchorPosition();
        const Vector3 sight = Normalized(anchor - Vector3(move.GetTo().x, 0.0f, move.GetTo().z));
        const Vector3 forward = view.GetCameraDirection();
        EXPECT_NEAR(std::fabs(Dot(sight, forward)), 1.0f, 1e-4f) << player;
        // A move to that tile itself ends at the same place.
        const SharedPtr<GameEvent> toTile = view.MakeCameraMoveToTile(focus->GetTile());
        ASSERT_TRUE(toTile);
        EXPECT_TRUE(ApproxEqual(static_cast<const CameraMoveEvent&>(*toTile).GetTo(), move.GetTo(), 1e-3f));

        m_view->SetCameraRigPosition(move.GetTo());
        Frame(0.05);
        uint32_t x = 0;
        uint32_t y = 0;
        EXPECT_TRUE(PixelOf(focus->GetAnchorPosition(), x, y)) << player;
    }
    // A seat without a player has no tile to look at: no move.
    EXPECT_FALSE(m_view->MakeCameraMoveToPlayerEvent(3));
    view.Unload();
}

TEST_F(WorldViewGlTest, TurnStartsAndClearedSelectionsSetTheBuildMenuAndTellTheHud)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    MatchFacade& match = *m_state->GetMatch();
    const MapGrid& grid = *match.GetMapGrid();
    Tile* home = nullptr;
    for (uint32_t i = 0; home == nullptr && i < grid.GetTileCount(); ++i)
        if (grid.TileByIndex(i)->IsOwned() && grid.TileByIndex(i)->GetOwner() == 0 &&
            !grid.TileByIndex(i)->HasHarvester())
            home = grid.TileByIndex(i);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(match.GetPlayer(0)->IsLocal());
    ASSERT_FALSE(match.GetPlayer(1)->IsLocal());
    Vector<Tile*> harvesters;
    match.GetPlayer(0)->CollectHarvesterTiles(grid, harvesters);
    for (Tile* tile : harvesters)
        tile->RemoveHarvester();

    // current player, a harvester of the local player's, the menu's state
    // before, and what the turn start and the cleared selection leave.
    const struct
    {
        uint32_t current;
        bool harvester;
        bool before;
        bool afterTurnStart;
        bool afterClear;
    } cases[] = {
        {0, false, false, true, true},
        {0, true, false, true, false},
        {1, false, true, false, false},
    };
    std::vector<std::string>& hud = m_services.hud.calls;
    for (const auto& c : cases)
    {
        match.SetCurrentPlayer(c.current);
        if (c.harvester)
            home->AddHarvester();
        else if (home->HasHarvester())
            home->RemoveHarvester();
        match.GetBuildMenu().SetActive(c.before);
        hud.clear();
        m_view->OnTurnStarted();
        EXPECT_EQ(match.GetBuildMenu().IsActive(), c.afterTurnStart) << c.current << c.harvester;
        m_view->ClearSelection();
        EXPECT_EQ(match.GetBuildMenu().IsActive(), c.afterClear) << c.current << c.harvester;
        const std::vector<std::string> expected =
            c.current == 0
                ? std::vector<std::string>{"_root.actionFrame.Update()", "_root.HideEndTurnDialog()"}
                : std::vector<std::string>{"_root.HideEndTurnDialog()"};
        EXPECT_EQ(hud, expected) << c.current << c.harvester;
    }
    m_view->GetImpl().Unload();
}

TEST_F(WorldViewGlTest, AMoveRangeShowsTheTilesOutsideItAsOutOfRange)
{
    StartMatch(0.0f);
    m_view->SkipIntro();
    Frame(0.1);
    MatchFacade& match = *m_state->GetMatch();
    const MapGrid& grid = *match.GetMapGrid();
    const Tile* home = nullptr;
    for (uint32_t i = 0; home == nullptr && i < grid.GetTileCount(); ++i)
        if (grid.TileByIndex(i)->IsOwned() && grid.TileByIndex(i)->GetOwner() == 0)
            home = grid.TileByIndex(i);
    ASSERT_NE(home, nullptr);
    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    const uint32_t outOfRange =
        static_cast<uint32_t>(std::find(names, names + count, std::string("out_of_range")) - names);
    ASSERT_LT(outOfRange, count);

    // The soldiers' reach from the tile: the present tiles beyond it, and
    // only those, show as out of range.
    match.ComputeRangeSet(home->GetIndex(), kRangeSoldierMove);
    m_view->ShowRange(home->GetIndex(), kRangeSoldierMove, 0);
    ASSERT_TRUE(match.HasTargetList());
    uint32_t outside = 0;
    uint32_t inside = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const VisualTile* visual = m_view->GetImpl().GetVisualTile(grid.TileByIndex(i)->GetPosition());
        if (visual == nullptr)
            continue;
        const bool target = std::find(match.GetTargetList()->begin(), match.GetTargetList()->end(), i) !=
                            match.GetTargetList()->end();
        EXPECT_EQ(visual->IsHighlightVisible(outOfRange), target) << "tile " << i;
        (target ? outside : inside) += 1;
    }
    EXPECT_GT(outside, 0u);
    EXPECT_GT(inside, 0u);
    m_view->GetImpl().Unload();
}

namespace
{
// Counts a taxi's calls.
class CountingTaxiCalls final : public TaxiFlightListener
{
public:
    int pickups = 0;
    int dropOffs = 0;
    void OnTaxiPickup() override { ++pickups; }
    void OnTaxiDropOff() override { ++dropOffs; }
};

bool HasChild(const SceneNode* parent, const SceneNode* child)
{
    for (const SceneNode* entry : parent->GetChildren())
        if (entry == child)
            return true;
    return false;
}

// Gives the tile to a player with an active cannon holding shells.
void PlaceLoadedCannon(Tile& tile, uint32_t owner, uint32_t shells)
{
    tile.SetOwner(static_cast<int32_t>(owner));
    tile.AddCannon();
    tile.SetCannonActive(true);
    tile.SetTotalShells(shells);
    tile.SetActiveShells(shells);
}

// The level's present tiles, ordered by index.
std::vector<Tile*> PresentTiles(const MatchFacade& match)
{
    std::vector<Tile*> present;
    const MapGrid& grid = *match.GetMapGrid();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        if (grid.TileByIndex(i)->GetState() == kTileStatePresent)
            present.push_back(grid.TileByIndex(i));
    return present;
}
} // namespace

namespace
{
// The mean colour of the pixels within reach of (x, y).
ColourRgb MeanAround(const std::vector<float>& rgba, uint32_t x, uint32_t y, int reach)
{
    ColourRgb sum{0.0f, 0.0f, 0.0f};
    int count = 0;
    for (int py = static_cast<int>(y) - reach; py <= static_cast<int>(y) + reach; ++py)
        for (int px = static_cast<int>(x) - reach; px <= static_cast<int>(x) + reach; ++px)
        {
            if (px < 0 || py < 0 || px >= static_cast<int>(kWidth) || py >= static_cast<int>(kHeight))
                continue;
            const size_t at = (static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)) * 4;
            sum.r += rgba[at];
            sum.g += rgba[at + 1];
            sum.b += rgba[at + 2];
            ++count;
        }
    const float n = count > 0 ? static_cast<float>(count) : 1.0f;
    return ColourRgb{sum.r / n, sum.g / n, sum.b / n};
}

float Luminance(const ColourRgb& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

float Apart(const ColourRgb& a, const ColourRgb& b)
{
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    return std::sqrt(r * r + g * g + bl * bl);
}
} // namespace

// A cannon's and a walker's selection at dawn, noon, dusk and night on each
// theme, played by the real actions in the order the modes submit them (the
// pointer on the board, no build-menu item under it). In every picture the
// selected tile keeps its own mark, the tiles out of range read plainly darker
// than those in range, and each side's tiles stand apart from the free ones;
// the factions take turns so that each is seen at night. The pictures are
// saved as selection_cannon_<theme>_<hour>.tga and selection_walker_....
TEST_F(WorldViewGlTest, SelectionsReadAtEveryHourOnEveryTheme)
{
    const float cycle = GeneralProperties::GetDayNightCycleDuration();
    const struct
    {
        const char* name;
        uint32_t forced;
    } themes[] = {{"grass", 1}, {"snow", 2}, {"rock", 3}};
    const struct
    {
        const char* name;
        float time;
    } hours[] = {{"dawn", 0.72f}, {"noon", 0.0f}, {"dusk", 0.28f}, {"night", 0.5f}};
    // Room characters in faction order: kangaroo, empire, pirates, cartel.
    const int32_t characters[] = {2, 1, 4, 3};
    size_t highlightCount = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(highlightCount);
    auto stateOf = [&](const char* name)
    { return static_cast<uint32_t>(std::find(names, names + highlightCount, std::string(name)) - names); };
    for (uint32_t t = 0; t < std::size(themes); ++t)
        for (uint32_t h = 0; h < std::size(hours); ++h)
        {
            const std::string picture = std::string(themes[t].name) + "_" + hours[h].name;
            SCOPED_TRACE(picture);
            m_application.themeOverride = themes[t].forced;
            m_characters[0] = characters[(t + h) % 4];
            m_characters[1] = characters[(t + h + 2) % 4];
            StartMatch(cycle * hours[h].time);
            m_view->SkipIntro();
            ActionSequencerSet& sequencers = *m_presentation.sequencers;
            auto settle = [&]
            {
                for (int i = 0; i < 300 && !sequencers.IsCurrentPlayerIdle(); ++i)
                    Frame(1.0 / 30.0);
                Frame(1.0 / 30.0);
            };
            settle();
            MatchFacade& match = *m_state->GetMatch();
            const uint32_t me = match.GetCurrentPlayer();
            ASSERT_TRUE(match.GetPlayer(me)->IsLocal());
            WorldViewImpl& view = m_view->GetImpl();
            auto inView = [&](const Tile& tile, uint32_t& x, uint32_t& y)
            {
                return PixelOf(m_view->GetTileAnchorPosition(tile), x, y) && x >= 24 && y >= 24 &&
                       x + 24 < kWidth && y + 24 < kHeight;
            };
            uint32_t x = 0, y = 0;

            // The selected tile: a loaded cannon with walkers, in the middle.
            const std::vector<Tile*> present = PresentTiles(match);
            Tile& source = *present[present.size() / 2];
            PlaceLoadedCannon(source, me, 2);
            source.SetTotalSoldiers(6);
            source.SetActiveSoldiers(6);
            view.GetVisualTile(source.GetPosition())->Rebuild();
            // A bare tile of each side and a free one, in view, apart from it.
            std::vector<Tile*> bare;
            for (Tile* tile : present)
                if (bare.size() < 3 && tile != &source && !tile->IsOwned() && inView(*tile, x, y))
                    bare.push_back(tile);
            ASSERT_EQ(bare.size(), 3u);
            bare[0]->SetOwner(static_cast<int32_t>(me));
            bare[1]->SetOwner(static_cast<int32_t>(1 - me));
            for (Tile* tile : {bare[0], bare[1]})
                view.GetVisualTile(tile->GetPosition())->Rebuild();
            Frame(1.0 / 30.0);
            const std::vector<float> plain = Draw(nullptr);
            ASSERT_EQ(plain.size(), static_cast<size_t>(kWidth) * kHeight * 4);
            ColourRgb sides[3];
            for (int i = 0; i < 3; ++i)
            {
                ASSERT_TRUE(inView(*bare[i], x, y));
                sides[i] = MeanAround(plain, x, y, 3);
            }
            std::printf("%s: own %.2f %.2f %.2f, enemy %.2f %.2f %.2f, free %.2f %.2f %.2f\n",
                        picture.c_str(), sides[0].r, sides[0].g, sides[0].b, sides[1].r, sides[1].g,
                        sides[1].b, sides[2].r, sides[2].g, sides[2].b);
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_GT(Apart(sides[i], sides[2]), 0.15f)
                    << "side " << i << " stands apart from the free tiles";
                EXPECT_GT(std::max({sides[i].r, sides[i].g, sides[i].b}), 0.2f)
                    << "side " << i << " is not black";
            }

            // Where the selected tile's own mark lies: its ring, clear of
            // the cannon and the walkers.
            Vector3 ring = m_view->GetTileAnchorPosition(source);
            ring.x += 12.4f;
            uint32_t ringX = 0, ringY = 0;
            ASSERT_TRUE(PixelOf(ring, ringX, ringY));
            // Reads the picture of a selection: the selected tile's mark, and
            // a bare tile in range against one out of range, both away from
            // the selection's own tiles.
            auto check = [&](const char* kind, const std::vector<float>& shot, uint32_t sourceState,
                             const Vector<uint32_t>& reached)
            {
                EXPECT_TRUE(view.GetVisualTile(source.GetPosition())->IsHighlightVisible(sourceState))
                    << kind << ": the selected tile keeps its mark";
                const float mark =
                    Apart(MeanAround(shot, ringX, ringY, 1), MeanAround(plain, ringX, ringY, 1));
                EXPECT_GT(mark, 0.2f) << kind << ": the selected tile's mark shows";
                const Vector<uint32_t>& outside = *match.GetTargetList();
                const Tile* target = match.GetPlayer(me)->GetMoveTargetConst();
                auto plainTile = [&](uint32_t index)
                {
                    const Tile* tile = match.GetMapGrid()->TileByIndex(index);
                    return tile != nullptr && tile != target && tile != &source && !tile->IsOwned() &&
                           std::find(bare.begin(), bare.end(), tile) == bare.end() &&
                           tile->GetState() == kTileStatePresent && inView(*tile, x, y) &&
                           !view.GetVisualTile(tile->GetPosition())
                                ->IsHighlightVisible(stateOf("action_self_destruct_damage"));
                };
                const uint32_t* in = std::find_if(reached.begin(), reached.end(), plainTile);
                const uint32_t* out = std::find_if(outside.begin(), outside.end(), plainTile);
                ASSERT_TRUE(in != reached.end() && out != outside.end()) << kind;
                inView(*match.GetMapGrid()->TileByIndex(*in), x, y);
                const float inside = Luminance(MeanAround(shot, x, y, 3));
                inView(*match.GetMapGrid()->TileByIndex(*out), x, y);
                const float beyond = Luminance(MeanAround(shot, x, y, 3));
                std::printf("%s %s: mark %.2f, in range %.2f, out of range %.2f\n", picture.c_str(), kind,
                            mark, inside, beyond);
                EXPECT_LT(beyond, inside * 0.75f) << kind << ": out of range reads darker than in range";
            };

            // The cannon: selected, the pointer on a tile of its ring, whose
            // chain the mode then shows.
            const OwnerPtr<TileRangeSet> firing = ReachableTiles(match, &source, kRangeCannonRing);
            Tile* aim = nullptr;
            for (Tile* tile : present)
                if (aim == nullptr && firing && firing->Contains(tile->GetIndex()) && inView(*tile, x, y) &&
                    std::find(bare.begin(), bare.end(), tile) == bare.end())
                    aim = tile;
            ASSERT_NE(aim, nullptr);
            const int32_t player = static_cast<int32_t>(me);
            const int32_t sourceIndex = static_cast<int32_t>(source.GetIndex());
            auto submit = [&](GameEvent* event)
            {
                sequencers.AddEvent(me, SharedPtr<GameEvent>(event), false);
                settle();
            };
            submit(new SelectCannonEvent(player, sourceIndex));
            submit(new SelectFireTargetEvent(player, static_cast<int32_t>(aim->GetIndex()), true));
            submit(new CancelActionsEvent());
            submit(new RangeInfoEvent(player, static_cast<int32_t>(aim->GetIndex()), kRangeOneLayerChain));
            Vector<uint32_t> ringTiles;
            firing->ForEach([&ringTiles](uint32_t tile, uint32_t) { ringTiles.PushBack(tile); });
            check("cannon", Draw(("selection_cannon_" + picture).c_str()),
                  stateOf("action_fire_cannon_source"), ringTiles);

            // The walkers of the same tile: selected, the pointer on a tile
            // in their reach.
            submit(new DeselectCannonEvent(player));
            submit(new CancelActionsEvent());
            submit(new SelectUnitsEvent(player, sourceIndex));
            Vector<uint32_t> reach;
            match.GetRangeSetTiles(reach);
            const uint32_t* goal = std::find_if(reach.begin(), reach.end(),
                                                [&](uint32_t index)
                                                {
                                                    const Tile* tile = match.GetMapGrid()->TileByIndex(index);
                                                    return index != source.GetIndex() && inView(*tile, x, y);
                                                });
            ASSERT_NE(goal, reach.end());
            submit(new SelectMoveTargetEvent(player, static_cast<int32_t>(*goal), true));
            check("walker", Draw(("selection_walker_" + picture).c_str()),
                  stateOf("action_move_walker_source"), reach);
            view.Unload();
        }
}

// What stands on a tile falls with it: the broken model of a collapse
// carries the buildings, the harvester and the walkers down with the tile
// instead of dropping them from the picture at once.
TEST_F(WorldViewGlTest, BuildingsFallWithTheirCollapsingTile)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    Frame(0.1);
    // The tile nearest the picture's middle, so that the fall is seen.
    Tile* nearest = nullptr;
    uint32_t best = kWidth + kHeight;
    for (Tile* each : PresentTiles(*m_state->GetMatch()))
    {
        uint32_t x = 0;
        uint32_t y = 0;
        const uint32_t off = PixelOf(view.GetTileAnchorPosition(*each), x, y)
                                 ? static_cast<uint32_t>(std::abs(int(x) - int(kWidth / 2)) +
                                                         std::abs(int(y) - int(kHeight / 2)))
                                 : best;
        if (off < best)
        {
            best = off;
            nearest = each;
        }
    }
    ASSERT_NE(nearest, nullptr);
    Tile& tile = *nearest;
    tile.SetOwner(0);
    tile.AddCannon();
    tile.AddBarrack();
    tile.AddHarvester();
    tile.SetTotalSoldiers(3);
    m_view->RebuildTile(tile);
    Frame(0.1);
    VisualTile& visual = *view.GetVisualTile(tile.GetPosition());
    const auto heightOf = [](const TransformNode* node) { return node->GetWorldMatrix().GetTranslation().y; };
    const float building = heightOf(visual.GetCannonBarrackNode());

    const float length = m_view->StartTileCollapse(tile, 0, 10);
    tile.Remove();
    for (const TransformNode* node :
         {visual.GetCannonBarrackNode(), visual.GetHarvesterNode(), visual.GetWalkerNode()})
    {
        ASSERT_NE(node, nullptr);
        EXPECT_GT(CountModels(node), 0u);
    }
    EXPECT_TRUE(visual.IsCannonShown() && visual.IsBarrackShown() && visual.IsHarvesterShown());
    Frame(length * 0.15f);
    Draw("world_view_building_falls");
    Frame(length * 0.35f);
    ASSERT_TRUE(view.HasVisualTile(tile));
    EXPECT_LT(heightOf(visual.GetCannonBarrackNode()), building - 20.0f) << "the building falls";
    EXPECT_GT(CountModels(visual.GetCannonBarrackNode()), 0u);
    view.Unload();
}

// A shell from a cannon to a tile of another height: it leaves the muzzle,
// slows to the top of its arc and speeds up after it for the times its path
// gives, lands on the target's top in the frame its flight ends, and its
// impact sounds once.
TEST_F(WorldViewGlTest, AShellBetweenTilesOfDifferentHeightsLandsOnTime)
{
    RecordingMatchAudio audio;
    m_application.audio = &audio;
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    Frame(1.0 / 30.0);
    const std::vector<Tile*> present = PresentTiles(*m_state->GetMatch());
    Tile* source = nullptr;
    Tile* target = nullptr;
    for (Tile* a : present)
        for (Tile* b : present)
            if (source == nullptr && a->GetLayers() > b->GetLayers())
            {
                source = a;
                target = b;
            }
    ASSERT_NE(source, nullptr) << "the level has tiles of two heights";
    source->SetOwner(0);
    source->AddCannon();
    VisualTile& cannon = *view.GetVisualTile(source->GetPosition());
    cannon.Rebuild();
    ASSERT_NE(cannon.GetShellSpawnBegin(), nullptr);
    // The turret turned to the shot's yaw points its muzzle at the target.
    const Vector3 pivot = m_view->GetTurretPivot(*source);
    const Vector3 aim = view.GetTileAnchorPosition(*target);
    m_view->SetTurretRotation(*source, FireShellAction::ComputeTargetYaw(aim.x - pivot.x, aim.z - pivot.z));
    const Vector3 toContainer = view.GetTileContainerNode()->GetWorldMatrix().TransformPoint(Vector3());
    const Vector3 muzzle =
        NodePositionInAncestor(cannon.GetShellSpawnEnd(), StringId("TN_TileContainer")) + toContainer;
    const Vector3 along = Normalized(Vector3(muzzle.x - pivot.x, 0.0f, muzzle.z - pivot.z));
    const Vector3 wanted = Normalized(Vector3(aim.x - pivot.x, 0.0f, aim.z - pivot.z));
    EXPECT_GT(Dot(along, wanted), 0.95f) << "the barrel points the way the turret turned";

    const uint32_t shell = m_view->PrepareShell(*source, *target);
    ASSERT_NE(shell, 0u);
    const VisualShell& flying = *view.FindShell(shell);
    const SceneNode* node = flying.GetNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(m_view->GetShellBarrelAngle(*source, *target), flying.GetBarrelAngle());
    EXPECT_LT(flying.GetBarrelAngle(), 0.0f);
    // The times from the apex speed 0.3 and the slowing and speeding of 0.35
    // over the path from the muzzle to the target's top.
    Vector3 landing = WorldViewImpl::GetTilePosition(*target);
    landing.y += 6.0f * static_cast<float>(target->GetLayers());
    const ParabolicPath path(
        NodePositionInAncestor(cannon.GetShellSpawnBegin(), StringId("TN_TileContainer")), landing, 40.0f);
    const float p = path.GetApexFraction();
    const float up = (std::sqrt(0.09f + 0.7f * p) - 0.3f) / 0.35f;
    const float down = (std::sqrt(0.09f + 0.7f * (1.0f - p)) - 0.3f) / 0.35f;
    EXPECT_GT(std::fabs(p - 0.5f), 0.01f) << "the ends differ in height";
    EXPECT_NEAR(flying.GetAscentTime(), up, 1e-4f);
    EXPECT_NEAR(flying.GetDescentTime(), down, 1e-4f);

    m_view->FireShell(shell);
    const double step = 1.0 / 32.0; // exact in binary: the frames add up without rounding
    int frames = 0;
    Vector3 last;
    while (!m_view->HasShellLanded(shell) && frames < 1000)
    {
        last = view.GetTileContainerNode()->GetWorldMatrix().TransformPoint(
            static_cast<const TransformNode*>(node)->GetTranslation());
        Frame(step);
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil((up + down) / step)));
    // The frame before the landing the shell was coming down onto the target.
    const Vector3 top = view.GetTileContainerNode()->GetWorldMatrix().TransformPoint(landing);
    EXPECT_LT(std::sqrt(Dot(last - top, last - top)), 10.0f);
    EXPECT_GT(last.y, top.y);
    EXPECT_FALSE(HasChild(view.GetTileContainerNode(), node));
    EXPECT_EQ(view.GetFlightCount(), 0u);
    int impacts = 0;
    for (const RecordingMatchAudio::Play& play : audio.played)
        impacts += play.name == StringId("cannon_impacts").GetValue() ? 1 : 0;
    EXPECT_EQ(impacts, 1);
    view.Unload();
}

// Two shells and two taxis in the air at once: each finishes, and each takes
// only its own node along; each taxi passes its phases in order and calls its
// pickup and drop-off once. The picture in the middle shows them, saved as
// world_view_flights.tga.
TEST_F(WorldViewGlTest, TwoShellsAndTwoTaxisInFlightEachRemoveOnlyTheirOwnNodes)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    for (int i = 0; i < 3; ++i)
        Frame(1.0 / 30.0);
    const std::vector<Tile*> present = PresentTiles(*m_state->GetMatch());
    ASSERT_GE(present.size(), 6u);
    Tile& a = *present[0];
    Tile& b = *present[present.size() / 2];
    Tile& c = *present[present.size() - 1];
    Tile& d = *present[1];

    const uint32_t shells[2] = {m_view->PrepareShell(a, b), m_view->PrepareShell(c, d)};
    const SharedPtr<CountingTaxiCalls> listeners[2] = {SharedPtr<CountingTaxiCalls>(new CountingTaxiCalls()),
                                                       SharedPtr<CountingTaxiCalls>(new CountingTaxiCalls())};
    const uint32_t taxis[2] = {
        m_view->StartTaxiFlight(a, c, 0, WeakPtr<TaxiFlightListener>(listeners[0])),
        m_view->StartTaxiFlight(d, b, 1, WeakPtr<TaxiFlightListener>(listeners[1])),
    };
    for (uint32_t handle : {shells[0], shells[1], taxis[0], taxis[1]})
        ASSERT_NE(handle, 0u);
    m_view->FireShell(shells[0]);
    m_view->FireShell(shells[1]);
    const SceneNode* nodes[4] = {view.FindShell(shells[0])->GetNode(), view.FindShell(shells[1])->GetNode(),
                                 view.FindTaxi(taxis[0])->GetNode(), view.FindTaxi(taxis[1])->GetNode()};
    std::vector<uint32_t> phases[2];
    bool drawn = false;
    int frames = 0;
    for (; view.GetFlightCount() > 0 && frames < 3000; ++frames)
    {
        Frame(1.0 / 30.0);
        const bool flying[4] = {view.FindShell(shells[0]) != nullptr, view.FindShell(shells[1]) != nullptr,
                                view.FindTaxi(taxis[0]) != nullptr, view.FindTaxi(taxis[1]) != nullptr};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(HasChild(view.GetTileContainerNode(), nodes[i]), flying[i]) << "flight " << i;
        for (int i = 0; i < 2; ++i)
        {
            TaxiFlight flight;
            const uint32_t phase = m_view->GetTaxiFlight(taxis[i], flight) ? flight.phase : 5u;
            if (phases[i].empty() || phases[i].back() != phase)
                phases[i].push_back(phase);
        }
        // The picture once a shell and a taxi are both in it.
        uint32_t x = 0;
        uint32_t y = 0;
        const VisualShell* shell = view.FindShell(shells[0]);
        const VisualTaxi* taxi = view.FindTaxi(taxis[0]);
        if (!drawn && frames >= 10 && shell != nullptr && taxi != nullptr &&
            PixelOf(shell->GetPosition(), x, y) && PixelOf(taxi->GetWorldPosition(), x, y))
        {
            Draw("world_view_flights");
            drawn = true;
        }
    }
    EXPECT_EQ(view.GetFlightCount(), 0u) << "every flight ends";
    EXPECT_TRUE(drawn);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(phases[i], (std::vector<uint32_t>{0, 1, 2, 3, 4, 5})) << "taxi " << i;
        EXPECT_EQ(listeners[i]->pickups, 1) << "taxi " << i;
        EXPECT_EQ(listeners[i]->dropOffs, 1) << "taxi " << i;
    }
    view.Unload();
}

namespace
{
// Where the rig's motion keeps a position: a tile inside the level's box.
Vector3 InsideRigBox(const WorldViewImpl& view, Vector3 p)
{
    const Aabb& box = view.GetSceneBox();
    p.x = std::max(std::min(p.x, box.Max().x - CameraRig::kTileWidth), box.Min().x + CameraRig::kTileWidth);
    p.z = std::max(std::min(p.z, box.Max().z - CameraRig::kTileDepth), box.Min().z + CameraRig::kTileDepth);
    return p;
}
} // namespace

// The shot and the taxi move of the current player over the real view: the
// shot is complete only once the view's shell has landed and kills on the
// target, and the soldiers the taxi carries leave at its pickup and take the
// target at its drop-off; both actions leave the queue.
TEST_F(WorldViewGlTest, FireAndTaxiMovesFollowTheViewsShellAndTaxi)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    MatchFacade& match = *m_state->GetMatch();
    ActionSequencerSet& sequencers = *m_presentation.sequencers;
    for (int i = 0; i < 300 && !sequencers.IsCurrentPlayerIdle(); ++i)
        Frame(1.0 / 30.0);
    const uint32_t current = match.GetCurrentPlayer();
    const uint32_t other = 1 - current;
    ASSERT_TRUE(match.GetPlayer(current)->IsLocal());
    const std::vector<Tile*> present = PresentTiles(match);
    ASSERT_GE(present.size(), 8u);

    // The shot: a loaded cannon and an enemy tile on its ring.
    Tile& source = *present[present.size() / 2];
    PlaceLoadedCannon(source, current, 1);
    view.GetVisualTile(source.GetPosition())->Rebuild();
    const OwnerPtr<TileRangeSet> ring = ReachableTiles(match, &source, kRangeCannonRing);
    Tile* target = nullptr;
    for (Tile* tile : present)
        if (target == nullptr && ring && ring->Contains(tile->GetIndex()))
            target = tile;
    ASSERT_NE(target, nullptr);
    target->SetOwner(static_cast<int32_t>(other));
    target->SetTotalSoldiers(9);
    target->SetActiveSoldiers(9);
    const uint32_t layers = target->GetLayers();
    sequencers.AddEvent(current,
                        SharedPtr<GameEvent>(new FireShellEvent(static_cast<int32_t>(current),
                                                                static_cast<int32_t>(source.GetIndex()),
                                                                static_cast<int32_t>(target->GetIndex()))),
                        false);
    const Vector3 rigBefore = view.GetCameraRigPosition();
    // The shot recoils along the barrel, away from the target, while the
    // building stands still.
    TransformNode* building = view.GetVisualTile(source.GetPosition())->GetBuildingNode();
    ASSERT_NE(building, nullptr);
    TransformNode* body = FindNodeByName(building, StringId("TN_CannonBarrack"));
    TransformNode* barrel = FindNodeByName(building, StringId("barrel_code_anim_MESH_ROTATE"));
    TransformNode* recoil = barrel != nullptr ? FindNodeByName(barrel, StringId("barrel_RECOIL")) : nullptr;
    ASSERT_TRUE(body != nullptr && recoil != nullptr);
    const Vector3 bodyAtRest = body->GetWorldMatrix().GetTranslation();
    Vector3 aim = view.GetTileAnchorPosition(*target) - view.GetTileAnchorPosition(source);
    aim.y = 0.0f;
    aim = aim * (1.0f / std::sqrt(Dot(aim, aim)));
    float bodyMoved = 0.0f;
    Vector3 kick(0.0f, 0.0f, 0.0f);
    bool shellSeen = false;
    for (int i = 0; i < 600 && !(shellSeen && sequencers.IsCurrentPlayerIdle()); ++i)
    {
        Frame(1.0 / 30.0);
        const Vector3 moved = body->GetWorldMatrix().GetTranslation() - bodyAtRest;
        bodyMoved = std::max(bodyMoved, std::sqrt(Dot(moved, moved)));
        const Vector3 offset =
            recoil->GetWorldMatrix().GetTranslation() - barrel->GetWorldMatrix().GetTranslation();
        if (Dot(offset, offset) > Dot(kick, kick))
            kick = offset;
        if (view.GetFlightCount() > 0)
        {
            shellSeen = true;
            EXPECT_FALSE(sequencers.IsCurrentPlayerIdle()) << "complete while the shell flies";
            EXPECT_EQ(target->GetTotalSoldiers(), 9u) << "kills before the landing";
        }
    }
    EXPECT_TRUE(shellSeen);
    EXPECT_LT(bodyMoved, 0.05f) << "the building does not jolt";
    const float length = std::sqrt(Dot(kick, kick));
    EXPECT_GT(length, 1.0f) << "the barrel recoils";
    EXPECT_LT(Dot(kick, aim), -0.9f * length) << "away from the target";
    // The local shooter's camera went over both tiles (as near as the rig's
    // bounds let it).
    Vector3 both = (view.GetTileAnchorPosition(source) + view.GetTileAnchorPosition(*target)) * 0.5f;
    both.y = rigBefore.y;
    const Vector3 left = view.GetCameraRigPosition() - both;
    const Vector3 travel = rigBefore - both;
    EXPECT_LT(std::sqrt(Dot(left, left)), 0.2f * std::sqrt(Dot(travel, travel)));
    EXPECT_EQ(source.GetTotalShells(), 0u);
    EXPECT_LT(target->GetTotalSoldiers(), 9u);
    EXPECT_EQ(target->GetLayers(), layers - 1);

    // The taxi move: three of five soldiers to a tile far off.
    Tile& from = *present[0];
    Tile& to = *present[present.size() - 1];
    from.SetOwner(static_cast<int32_t>(current));
    from.SetTotalSoldiers(5);
    from.SetActiveSoldiers(5);
    to.SetOwner(-1);
    Player& mover = *match.GetPlayer(current);
    mover.SetTaxis(1);
    mover.SetTaxisAvailable(1);
    mover.SetMoveSource(&from);
    mover.SetMoveTarget(&to);
    mover.SetMoveCount(3);
    sequencers.AddEvent(current,
                        SharedPtr<GameEvent>(new MoveUnitsEvent(static_cast<int32_t>(current), true)), false);
    std::vector<uint32_t> sourceSoldiers;
    // The local person's camera rides with the taxi between the tiles and
    // comes to rest over the target.
    float ride = 0.0f;
    int frames = 0;
    for (; frames < 3000; ++frames)
    {
        Frame(1.0 / 30.0);
        // The view's flights so far: the shell and the taxi, numbered from 1.
        for (uint32_t handle = 1; handle <= 2; ++handle)
        {
            TaxiFlight flight;
            if (m_view->GetTaxiFlight(handle, flight) && flight.phase == 2)
            {
                const Vector3 over = InsideRigBox(view, m_view->GetCameraViewPoint(flight.position));
                const Vector3 rig = view.GetCameraRigPosition();
                ride = std::fmax(ride, std::fabs(rig.x - over.x) + std::fabs(rig.z - over.z));
            }
        }
        if (sourceSoldiers.empty() || sourceSoldiers.back() != from.GetTotalSoldiers())
            sourceSoldiers.push_back(from.GetTotalSoldiers());
        if (view.GetFlightCount() == 0 && sequencers.IsCurrentPlayerIdle())
            break;
    }
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(sourceSoldiers, (std::vector<uint32_t>{5, 2})) << "the soldiers leave at the pickup";
    EXPECT_EQ(mover.GetTaxis(), 0);
    EXPECT_EQ(to.GetOwner(), static_cast<int32_t>(current));
    EXPECT_EQ(to.GetTotalSoldiers(), 3u);
    // The view moves the taxi after the action has placed the rig: at most a
    // frame's travel apart.
    EXPECT_LT(ride, 1.5f * TaxiProperties::GetTaxiSpeed() / 30.0f);
    const Vector3 rest = InsideRigBox(view, m_view->GetCameraViewPoint(view.GetTileAnchorPosition(to)));
    EXPECT_NEAR(view.GetCameraRigPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(view.GetCameraRigPosition().z, rest.z, 0.01f);
    view.Unload();
}

namespace
{

// A running match is heard from its camera: the sound layer's listener
// stands where the camera is, looks where it looks, and follows it when the
// camera moves.
TEST_F(WorldViewGlTest, TheListenerFollowsTheCameraOfARunningMatch)
{
    StartMatch(0.0f);
    const WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    Frame(0.1);
    AudioTestBed bed;
    FacadeAppAudio audio{String()};
    const auto hear = [&](CameraPose& pose)
    {
        ASSERT_TRUE(m_views.GetCameraPose(*m_state, pose));
        audio.UpdateListener(pose.position, pose.forward, pose.up);
    };

    CameraPose before;
    hear(before);
    const Vector3 forward = view.GetCameraDirection();
    EXPECT_NEAR(
        Dot(Vector3(bed.layer->listenerForward.x, bed.layer->listenerForward.y, bed.layer->listenerForward.z),
            forward),
        1.0f, 1e-4f);

    // The rig moved towards the board's middle; the camera follows it.
    m_view->SetCameraRigPosition(
        InsideRigBox(view, m_view->GetCameraRigPosition() + Vector3(40.0f, 0.0f, 40.0f)));
    for (int i = 0; i < 10; ++i)
        Frame(0.05);
    CameraPose after;
    hear(after);
    const Vector3 moved = after.position - before.position;
    EXPECT_GT(std::sqrt(Dot(moved, moved)), 5.0f);
    EXPECT_FLOAT_EQ(bed.layer->listenerPosition.x, after.position.x);
    EXPECT_FLOAT_EQ(bed.layer->listenerPosition.y, after.position.y);
    EXPECT_FLOAT_EQ(bed.layer->listenerPosition.z, after.position.z);
}

namespace
{
// The first model at or below the node, depth first.
const ModelNode* FirstModel(const SceneNode* node)
{
    if (node == nullptr)
        return nullptr;
    if (node->GetKind() == SceneNodeKind::Model)
        return static_cast<const ModelNode*>(node);
    for (const SceneNode* child : node->GetChildren())
        if (const ModelNode* model = FirstModel(child))
            return model;
    return nullptr;
}
} // namespace

// A hit that cracks a tile down to its last layer, played by the game's crack
// action over the real view: once settled the tile stands one layer high as
// the faction's cracked model with the cracked layer material, not in its
// intact look.
TEST_F(WorldViewGlTest, ATileCrackedToOneLayerShowsTheCrackedModel)
{
    ActionServices services;
    GameActionFactory actions(services);
    m_presentation.actions = &actions;
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    MatchFacade& match = *m_state->GetMatch();
    ActionSequencerSet& sequencers = *m_state->GetSequencers();
    for (int i = 0; i < 300 && !sequencers.IsCurrentPlayerIdle(); ++i)
        Frame(1.0 / 30.0);
    const uint32_t current = match.GetCurrentPlayer();

    Tile& tile = *PresentTiles(match).front();
    tile.SetOwner(static_cast<int32_t>(current));
    tile.SetLayers(2);
    VisualTile& visual = *view.GetVisualTile(tile.GetPosition());
    visual.Rebuild();
    const StringId transform("tile_TRANSFORM");
    const ModelNode* intact = FirstModel(FindVisualSceneNode(
        m_bed->group.Get(), StringId((std::string(visual.GetFactionPrefix()) + "_tile").c_str()), transform));
    const ModelNode* cracked = FirstModel(FindVisualSceneNode(
        m_bed->group.Get(), StringId((std::string(visual.GetFactionPrefix()) + "_tile_cracked").c_str()),
        transform));
    ASSERT_TRUE(intact != nullptr && cracked != nullptr);
    ASSERT_NE(intact->GetGeometryHandle().Get(), cracked->GetGeometryHandle().Get());
    ASSERT_EQ(FirstModel(visual.GetTileNode())->GetGeometryHandle().Get(), intact->GetGeometryHandle().Get());

    const int32_t animation = DropAnimationType(match.GetPlayer(current)->GetFaction(), true);
    sequencers.AddEvent(
        current, SharedPtr<GameEvent>(new TileCrackEvent(tile.GetIndex(), false, 0.0f, animation)), false);
    for (int i = 0; i < 600 && (i == 0 || !sequencers.IsCurrentPlayerIdle()); ++i)
        Frame(1.0 / 30.0);
    ASSERT_EQ(tile.GetLayers(), 1u);
    const ModelNode* shown = FirstModel(visual.GetTileNode());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetGeometryHandle().Get(), cracked->GetGeometryHandle().Get());
    EXPECT_FLOAT_EQ(visual.GetLocationNode()->GetTranslation().y, 6.0f);
    const MaterialResource layerMaterial = GetMaterial(
        m_bed->group.Get(), StringId(TileMaterialNames::LayerMaterial(1, view.GetVisualTheme()).CStr()),
        StringId(kTileLayerScope));
    ASSERT_TRUE(layerMaterial.IsValid());
    bool crackedLook = false;
    for (SubMesh* const* it = shown->SubMeshesBegin(); it != shown->SubMeshesEnd(); ++it)
        crackedLook = crackedLook || (*it)->GetMaterialHandle().Get() == layerMaterial.GetHandle().Get();
    EXPECT_TRUE(crackedLook);
    Draw("world_view_cracked_tile");
    view.Unload();
}

// The world view with the real particle library and the content's effects.
class WorldViewParticlesGlTest : public WorldViewGlTest
{
protected:
    WorldViewParticlesGlTest() { m_realParticles = true; }

    // Pixels within radius of (x, y) that the particles changed.
    static int ChangedNear(const std::vector<float>& with, const std::vector<float>& without, uint32_t x,
                           uint32_t y, int radius)
    {
        int changed = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
            {
                const int px = static_cast<int>(x) + dx;
                const int py = static_cast<int>(y) + dy;
                if (px < 0 || py < 0 || px >= static_cast<int>(kWidth) || py >= static_cast<int>(kHeight))
                    continue;
                const size_t at = (static_cast<size_t>(py) * kWidth + px) * 4;
                float d = 0.0f;
                for (int c = 0; c < 3; ++c)
                    d += std::fabs(with[at + c] - without[at + c]);
                changed += d > 0.06f ? 1 : 0;
            }
        return changed;
    }

    // Two present tiles some way apart, both in the picture.
    bool FindTwoTilesApart(Tile*& source, Tile*& target)
    {
        WorldViewImpl& view = m_view->GetImpl();
        const std::vector<Tile*> present = PresentTiles(*m_state->GetMatch());
        uint32_t x = 0, y = 0;
        for (Tile* a : present)
            for (Tile* b : present)
            {
                const Vector3 pa = view.GetTileAnchorPosition(*a);
                const Vector3 pb = view.GetTileAnchorPosition(*b);
                const float dx = pa.x - pb.x;
                const float dz = pa.z - pb.z;
                if (a != b && dx * dx + dz * dz > 60.0f * 60.0f && PixelOf(pa, x, y) && PixelOf(pb, x, y))
                {
                    source = a;
                    target = b;
                    return true;
                }
            }
        return false;
    }
};

} // namespace

// A match's picture with its particles: the cloud deck under the board, a
// shell's smoke trail in flight, a build's burst on the cannon's tile, and
// the impact where the shell lands. Each is found by drawing the same moment
// with and without the particles; the pictures are saved as
// world_view_particles_flight.tga and world_view_particles_impact.tga.
TEST_F(WorldViewParticlesGlTest, CloudsTrailsImpactsAndBuildsShowOverTheLevel)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    // The level's effects start under way: particles before the first frame.
    EXPECT_GT(static_cast<const ParticleEffectManager&>(*view.GetParticleSystem()).GetParticleCount(), 0u);
    m_view->SkipIntro();
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 30.0);
    ASSERT_TRUE(view.HasCloudDeck());

    Tile* source = nullptr;
    Tile* target = nullptr;
    ASSERT_TRUE(FindTwoTilesApart(source, target));
    uint32_t sx = 0, sy = 0, tx = 0, ty = 0;
    ASSERT_TRUE(PixelOf(view.GetTileAnchorPosition(*source), sx, sy));
    source->SetOwner(0);
    source->AddCannon();
    view.GetVisualTile(source->GetPosition())->Rebuild();
    m_view->PlayTileEffect(*source, StringId("Build_Cannon"), 0);

    const uint32_t shell = m_view->PrepareShell(*source, *target);
    ASSERT_NE(shell, 0u);
    const SceneNode* node = view.FindShell(shell)->GetNode();
    m_view->FireShell(shell);
    const double step = 1.0 / 30.0;
    for (int i = 0; i < 12; ++i)
        Frame(step);

    const std::vector<float> flight = Draw("world_view_particles_flight");
    const std::vector<float> flightBare = Draw(nullptr, false);
    ASSERT_EQ(flight.size(), flightBare.size());
    // The trail lies behind the shell, where it has flown.
    uint32_t x = 0, y = 0;
    const Vector3 shellAt = view.GetTileContainerNode()->GetWorldMatrix().TransformPoint(
        static_cast<const TransformNode*>(node)->GetTranslation());
    ASSERT_TRUE(PixelOf(shellAt, x, y));
    EXPECT_GT(ChangedNear(flight, flightBare, x, y, 10), 20) << "the shell's trail";
    EXPECT_GT(ChangedNear(flight, flightBare, sx, sy, 12), 30) << "the build's burst";
    // The clouds change much of the picture beyond the effects.
    const int everywhere = ChangedNear(flight, flightBare, kWidth / 2, kHeight / 2, kWidth);
    EXPECT_GT(everywhere, static_cast<int>(kWidth * kHeight / 10)) << "the cloud deck";

    int frames = 0;
    while (!m_view->HasShellLanded(shell) && frames < 1000)
    {
        Frame(step);
        ++frames;
    }
    m_view->PlayTileEffect(*target, StringId("Cannon_Impact"), 0);
    for (int i = 0; i < 4; ++i)
        Frame(step);
    const std::vector<float> impact = Draw("world_view_particles_impact");
    const std::vector<float> impactBare = Draw(nullptr, false);
    ASSERT_TRUE(PixelOf(view.GetTileAnchorPosition(*target), tx, ty));
    EXPECT_GT(ChangedNear(impact, impactBare, tx, ty, 12), 60) << "the impact";
    view.Unload();
}

// A taxi flies nose first, its trails streaming from its tail: half way
// between two tiles the particles change the picture behind it, where it has
// flown, more than ahead of it. The picture is saved as world_view_taxi.tga.
TEST_F(WorldViewParticlesGlTest, ATaxiInTransitTrailsBehindItsTail)
{
    StartMatch(0.0f);
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 30.0);
    Tile* source = nullptr;
    Tile* target = nullptr;
    ASSERT_TRUE(FindTwoTilesApart(source, target));
    const uint32_t taxi = m_view->StartTaxiFlight(*source, *target, 0, WeakPtr<TaxiFlightListener>());
    ASSERT_NE(taxi, 0u);
    TaxiFlight flight;
    const Vector3 to = view.GetTileAnchorPosition(*target);
    float left = 0.0f;
    for (int i = 0; i < 3000; ++i)
    {
        Frame(1.0 / 30.0);
        ASSERT_TRUE(m_view->GetTaxiFlight(taxi, flight));
        left = std::hypot(to.x - flight.position.x, to.z - flight.position.z);
        if (flight.phase == 2 && left < 60.0f)
            break;
    }
    ASSERT_EQ(flight.phase, 2u) << "in transit, near the target";
    const std::vector<float> picture = Draw("world_view_taxi");
    const std::vector<float> bare = Draw(nullptr, false);
    Vector3 heading = flight.departureVelocity;
    heading.y = 0.0f;
    heading = Normalized(heading);
    uint32_t bx = 0, by = 0, ax = 0, ay = 0;
    ASSERT_TRUE(PixelOf(flight.position - heading * 30.0f, bx, by));
    ASSERT_TRUE(PixelOf(flight.position + heading * 30.0f, ax, ay));
    const int behind = ChangedNear(picture, bare, bx, by, 8);
    const int ahead = ChangedNear(picture, bare, ax, ay, 8);
    EXPECT_GT(behind, ahead + 20) << "trail behind " << behind << ", ahead " << ahead;
    view.Unload();
}

// A won match ends with the victory fireworks: the end of the match, played by
// the real actions, places "Victory" at the four spawn points that ride with
// the camera rig, and they rise around the point the player looks at. The
// picture is saved as world_view_victory.tga.
TEST_F(WorldViewParticlesGlTest, AWonMatchEndsWithVictoryAtTheFourSpawnPoints)
{
    AppActionParticles particles(m_views);
    ActionServices services;
    services.particles = &particles;
    GameActionFactory actions(services);
    m_presentation.actions = &actions;
    StartMatch(0.0f);
    particles.SetMatch(m_state.Get());
    WorldViewImpl& view = m_view->GetImpl();
    m_view->SkipIntro();
    for (int i = 0; i < 10; ++i)
        Frame(1.0 / 30.0);

    // The person (player 0) has eliminated the computer player, the last one left.
    m_state->GetSequencers()->AddEvent(0, SharedPtr<GameEvent>(new EliminationEvent(0, 1, 0)), false);
    for (int i = 0; i < 45; ++i)
        Frame(1.0 / 30.0);

    SceneNode* root = GetHeldScene(m_application.scene)->GetRoot();
    for (uint32_t n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE(n);
        const std::string number = std::to_string(n);
        TransformNode* spawn = FindNodeByName(root, StringId(("particle_SPAWN" + number).c_str()));
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->GetParent()->GetName(), StringId("camera_TRANSFORM"));
        const SceneNode* effect = spawn->FindChild(StringId(("victory" + number).c_str()));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetKind(), SceneNodeKind::ParticleSystem);
    }

    const std::vector<float> victory = Draw("world_view_victory");
    const std::vector<float> bare = Draw(nullptr, false);
    ASSERT_EQ(victory.size(), bare.size());
    for (uint32_t n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE(n);
        const TransformNode* spawn =
            FindNodeByName(root, StringId(("particle_SPAWN" + std::to_string(n)).c_str()));
        // The stars rise some way over the spawn point before they fall.
        Vector3 above = spawn->GetWorldMatrix().GetTranslation();
        above.y += 15.0f;
        uint32_t x = 0, y = 0;
        ASSERT_TRUE(PixelOf(above, x, y)) << "the fireworks are in the picture";
        EXPECT_GT(ChangedNear(victory, bare, x, y, 25), 40) << "stars over the spawn point";
    }
    view.Unload();
}
