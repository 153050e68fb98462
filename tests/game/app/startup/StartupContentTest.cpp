// The application's start-up content loading: the steps it runs once the
// package is in, in order, against recording fakes; and the package the build
// made, loaded and processed as the game does it.

#include <gtest/gtest.h>

#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Collision/CollisionShapeManager.h"
#include "Content/ContentTargets.h"
#include "Content/ResourceFileTags.h"
#include "Core/ByteVector.h"
#include "Core/FatalError.h"
#include "FileSystem/FileSystem.h"
#include "Input/InputManager.h"
#include "Particles/ParticleTypes.h"
#include "Reflection/ClassRegistry.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "fakes/FakeAppSubsystems.h"
#include "fakes/FakePadSource.h"
#include "fakes/FakeStore.h"
#include "fakes/NullParticleSystemFactory.h"
#include "fakes/RecordingGpuDevice.h"
#include "game/app/AppFacade.h"
#include "game/app/startup/GameStartupContent.h"
#include "game/app/system/PlatformServices.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/PropertyArchive.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <map>
#include <memory>
#include <string>

namespace
{

// Fatal errors as "code message" strings, filled by RecordFatalError and cleared by each fixture's
// constructor.
std::vector<std::string> g_fatalErrors;

// Appends the code and the message as one string; the tests expect the list to stay empty and
// print its first entry when it is not.
int RecordFatalError(int32_t code, const char* message)
{
    g_fatalErrors.push_back(std::to_string(code) + " " + message);
    return 0;
}

// GPU device that logs EvictManagedResources into the shared call log, so its place among the
// start-up steps shows.
class EvictionRecordingGpuDevice final : public RecordingGpuDevice
{
public:
    explicit EvictionRecordingGpuDevice(CallLog& log) : m_log(log) {}
    void EvictManagedResources() override { m_log.push_back("EvictManagedResources"); }

private:
    CallLog& m_log;
};

// Scene renderer that logs SetFog and SetShadowBias, then passes them to the base, so GetFog and
// GetShadowBias still return the values set and can be checked later.
class FogRecordingSceneRenderer final : public SceneRenderer
{
public:
    FogRecordingSceneRenderer(RenderDevice* device, CallLog& log) : SceneRenderer(device), m_log(log) {}
    void SetFog(const Vector3& colour, const TextureRef& texture, float fallOffV, float rangeStart,
                float rangeEnd) override
    {
        m_log.push_back("SetFog");
        SceneRenderer::SetFog(colour, texture, fallOffV, rangeStart, rangeEnd);
    }
    void SetShadowBias(float bias) override
    {
        m_log.push_back("SetShadowBias");
        SceneRenderer::SetShadowBias(bias);
    }

private:
    CallLog& m_log;
};

// The application object over a recording render device and scene renderer,
// fake subsystems and the process's real resource managers.
class StartupContentTest : public testing::Test
{
protected:
    // The order: the fatal-error handler and the store first, then input and the resource
    // managers, then content targets pointing at those managers, and last the render device and
    // the renderer. The destructor takes them down in reverse.
    StartupContentTest()
    {
        g_fatalErrors.clear();
        m_previousHandler = SetFatalErrorHandler(&RecordFatalError);
        SetStoreForTesting(&m_store);
        InputManager::Create(nullptr, &m_pads);
        DestroyStaticBufferPool();
        CreateGpuResourceManagers();
        CreateMaterialManager();
        AnimationManager::Create();
        SceneManager::Create();
        ClassRegistry::Create();
        SerialisableManager::Create();
        StringTableManager::Create();
        CollisionShapeManager::Create();
        // Tells loaded content which managers receive its textures, geometry, materials,
        // animations, scenes and parameter values; particle systems go to the null factory.
        ContentTargets targets;
        targets.textures = GetTextureManager();
        targets.geometry = GetGeometryManager();
        targets.materials = GetMaterialManager();
        targets.animations = AnimationResourceManager::Get();
        targets.scenes = SceneManager::Get();
        targets.parameterValues = &GetParameterValueFactory();
        targets.particleSystems = &m_particleSystems;
        SetContentTargets(targets);

        DeviceSettings settings;
        settings.width = 320;
        settings.height = 240;
        // The render device takes ownership of the recording GPU device; its pools are created
        // before the renderer is built on it.
        m_device = std::make_unique<RenderDevice>(
            settings, OwnerPtr<Platform::GpuDevice>(new EvictionRecordingGpuDevice(m_calls)));
        m_device->CreatePools();
        // The renderer and the GPU device write into the same m_calls, so their entries interleave
        // in order with those of the subsystem fakes.
        m_renderer = std::make_unique<FogRecordingSceneRenderer>(m_device.get(), m_calls);
    }

    ~StartupContentTest() override
    {
        // The application goes first, since it was built over the renderer and device; the
        // device's pools are destroyed before the device itself.
        m_app.Reset();
        m_renderer.reset();
        m_device->DestroyPools();
        m_device.reset();
        // Content targets are reset to empty before the managers they point at are destroyed.
        SetContentTargets(ContentTargets());
        CollisionShapeManager::Destroy();
        StringTableManager::Destroy();
        SerialisableManager::Destroy();
        ClassRegistry::Destroy();
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyGpuResourceManagers();
        DestroyStaticBufferPool();
        InputManager::Destroy();
        SetStoreForTesting(nullptr);
        SetFatalErrorHandler(m_previousHandler);
    }

    // The package name decides which content the application loads; the UI and subsystems are the
    // fixture's fakes.
    void StartApp(const String& package)
    {
        m_app = OwnerPtr<AppFacade>(new AppFacade(m_device.get(), m_renderer.get(), package, &m_ui,
                                                  WindowSize{320, 240}, m_subsystems));
    }

    const ResourceGroup& Group() const { return *m_app->GetResourceGroup(); }

    // What of the processed content exists, and whether start-up may go on.
    std::string MadeSoFar() const
    {
        // Builds the names of what exists in a fixed order, joined by single spaces: with
        // post-effects and a scene only the result is "post-effects scene", and with nothing made
        // it is empty.
        std::string made;
        const auto add = [&made](bool present, const char* what)
        {
            if (present)
                made += made.empty() ? what : std::string(" ") + what;
        };
        add(m_app->GetPostEffects() != nullptr, "post-effects");
        add(m_app->GetScene() && m_app->GetScene()->IsValid(), "scene");
        add(m_app->GetArrowGeometry().IsValid() && m_app->GetRedArrowMaterial().IsValid(), "arrow");
        // Shapes count as made once a library exists for the application's group at scope 0.
        add(CollisionShapeManager::Get()->FindLibrary(Group().GetId(), 0) != nullptr, "shapes");
        add(m_app->IsContentLoaded(), "loaded");
        return made;
    }

    // What every processed package leaves, whatever it held.
    void ExpectProcessedContent()
    {
        // Checks the scene RIRScene, found again through the scene manager in scope RIRScope, the
        // two-part arrow geometry, both arrow materials and all four board collision shapes.
        EXPECT_TRUE(m_app->IsContentLoaded());
        // The held scene is compared with the one the manager finds, so both lookups must give the
        // same object.
        Scene* scene = GetHeldScene(m_app->GetScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetName(), MakeStringId("RIRScene"));
        EXPECT_EQ(GetHeldScene(SceneManager::Get()->FindScene(&Group(), MakeStringId("RIRScene"),
                                                              MakeStringId("RIRScope"))),
                  scene);
        EXPECT_NE(m_app->GetPostEffects(), nullptr);
        ASSERT_TRUE(m_app->GetArrowGeometry().IsValid());
        EXPECT_EQ(m_app->GetArrowGeometry()->GetName(), MakeStringId("Arrow"));
        EXPECT_EQ(m_app->GetArrowGeometry()->GetParts().Size(), 2u);
        ASSERT_TRUE(m_app->GetArrowMaterial().IsValid());
        ASSERT_TRUE(m_app->GetRedArrowMaterial().IsValid());
        EXPECT_EQ(m_app->GetArrowMaterial()->GetName(), MakeStringId("ArrowMaterial"));
        EXPECT_EQ(m_app->GetRedArrowMaterial()->GetName(), MakeStringId("RedArrowMaterial"));
        const CollisionShapeLibrary* library = CollisionShapeManager::Get()->FindLibrary(Group().GetId(), 0);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->GetShapeCount(), 4u);
        for (const char* name : {"TileToppingCollisionShape", "TilePillarCollisionShape",
                                 "WalkerCollisionShape", "CannonBarrackCollisionShape"})
        {
            RefPtr<ResourceHandle> shape;
            CollisionShapeManager::Get()->FindShape(shape, &Group(), MakeStringId(name),
                                                    MakeStringId("RIRScope"));
            EXPECT_TRUE(shape && shape->IsValid()) << name;
        }
    }

    CallLog m_calls;
    FakeStore m_store;
    FakePadSource m_pads;
    NullParticleSystemFactory m_particleSystems;
    FakeUiManager m_ui;
    FakeAppSubsystems m_subsystems;
    std::unique_ptr<RenderDevice> m_device;
    std::unique_ptr<FogRecordingSceneRenderer> m_renderer;
    OwnerPtr<AppFacade> m_app;
    FatalErrorHandler m_previousHandler = nullptr;
};

} // namespace

TEST_F(StartupContentTest, TheLoadedContentIsProcessedInOrderBeforeStartUpMayGoOn)
{
    StartApp(String("VIRErer.Test"));
    // From here on the subsystem fakes log into m_calls as well.
    m_subsystems.RecordInto(m_calls, m_ui);
    // A particle geometry group left by an earlier load is taken, not made anew.
    GeometryGroup* particles =
        CreateGeometryGroup(&Group(), MakeStringId("ParticleGeometryGroup"), m_device.get());
    ASSERT_NE(particles, nullptr);
    // Drops what start-up and the group creation logged, so the comparison begins with what Finish
    // sets off.
    m_calls.clear();
    // What the application has made when the start-up content is called: the
    // steps without a fake of their own fall in between.
    std::map<std::string, std::string> made;
    // Each call into the content fake stores a snapshot of MadeSoFar under that call's name: at
    // LoadGameRules nothing exists yet, and by RegisterPlayerProgressProperties the arrow and
    // shapes exist while "loaded" is still missing.
    m_subsystems.content.onCall = [this, &made](const char* call) { made[call] = MadeSoFar(); };

    // All processing runs within this call; the log is checked right after it.
    m_subsystems.content.Finish();
    // Managed resources are evicted before anything else, and fog and shadow bias are set after
    // the particle renderer and before the text tables.
    const CallLog expected{"EvictManagedResources",
                           "LoadGameRules",
                           "CreateParticleRenderer",
                           "SetFog",
                           "SetShadowBias",
                           "LoadTextTables",
                           "CreateOnlineService",
                           "CreateGameRoomSession",
                           "CreateQueueIndicator",
                           "LoadAudioProperties",
                           "RegisterEventProperties",
                           "RegisterPlayerProgressProperties",
                           "RegisterGameSettingsProperties"};
    EXPECT_EQ(m_calls, expected);
    // The group made above is handed to the subsystems rather than a new one.
    EXPECT_EQ(m_subsystems.particleGeometry, particles);
    const std::map<std::string, std::string> expectedMade{
        {"LoadGameRules", ""},
        {"RegisterEventProperties", "post-effects scene"},
        {"RegisterPlayerProgressProperties", "post-effects scene arrow shapes"},
        {"RegisterGameSettingsProperties", "post-effects scene arrow shapes"}};
    EXPECT_EQ(made, expectedMade);
    // "loaded" appears only after the last step has run.
    EXPECT_EQ(MadeSoFar(), "post-effects scene arrow shapes loaded");
    // No "CameraSettings" object in this content.
    EXPECT_EQ(m_app->GetCameraSettings(), nullptr);
    ExpectProcessedContent();
    EXPECT_TRUE(g_fatalErrors.empty()) << g_fatalErrors.front();

    // The arrow's materials go with the application.
    const MaterialResource arrow = m_app->GetArrowMaterial();
    m_app.Reset();
    EXPECT_FALSE(arrow.IsValid());
}

// The package the build made, read from the data folder as the game reads it.
// Textures the content does not hold yet leave their slots empty.
TEST_F(StartupContentTest, TheRootPackageGivesTheRulesSceneArrowFogAndPostEffects)
{
    // Registers the types of the objects the real package holds before its load begins.
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    RegisterAudioTypes();
    RegisterParticleTypes();
    RegisterVegetationTypes();
    RegisterPostProcessSettingsType();
    // Real POSIX file IO; the file system is initialised before any content is read and shut down
    // only after the application is gone.
    Platform::PosixAsyncFileIo io;
    FileSystem::Init(io);
    GameStartupContent content(VANTORR_DATA_DIR);
    // The application loads through the real package content instead of the fake.
    m_subsystems.contentOverride = &content;

    StartApp(GetRootPackageName());
    // Polls the file system at most 100000 times, stopping once content is loaded or a fatal error
    // is recorded, so a stuck load ends the loop instead of hanging.
    for (int i = 0; i < 100000 && !m_app->IsContentLoaded() && g_fatalErrors.empty(); ++i)
        FileSystem::Update();
    ASSERT_TRUE(m_app->IsContentLoaded());
    EXPECT_TRUE(g_fatalErrors.empty()) << g_fatalErrors.front();
    ExpectProcessedContent();
    EXPECT_NE(m_app->GetCameraSettings(), nullptr);

    // Fog and shadows from the general rules.
    const FogSettings& fog = m_renderer->GetFog();
    const ColourRgb colour = GeneralProperties::GetFogColour();
    EXPECT_EQ(m_app->GetFogColour().r, colour.r);
    EXPECT_FLOAT_EQ(fog.colour.x, colour.r);
    EXPECT_FLOAT_EQ(fog.colour.y, colour.g);
    EXPECT_FLOAT_EQ(fog.colour.z, colour.b);
    EXPECT_FLOAT_EQ(fog.fallOffV, 0.0f);
    EXPECT_FLOAT_EQ(fog.rangeStart, GeneralProperties::GetFogPlaneTop());
    EXPECT_FLOAT_EQ(fog.rangeEnd, GeneralProperties::GetFogPlaneBottom());
    // Top and bottom must differ, so the fog range is not empty.
    EXPECT_NE(fog.rangeStart, fog.rangeEnd);
    EXPECT_FLOAT_EQ(m_renderer->GetShadowBias(), GeneralProperties::GetShadowBias());

    // The game events carry their keys: "event_type", "player_id" and the two
    // tiles, four scalar entries.
    ByteVector archive;
    ASSERT_EQ(WriteProperties(FireShellEvent(1, 17, 40), archive), WriteResult::Ok);
    // Guards the read of the first byte below.
    ASSERT_GE(archive.Size(), 4u);
    EXPECT_EQ(archive[0], 4u);

    // The application is released before the file system it read through is shut down.
    m_app.Reset();
    FileSystem::Shutdown();
}
