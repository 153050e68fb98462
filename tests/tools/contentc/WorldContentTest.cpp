// The world's content in the built root package, loaded from disk through the
// engine's real texture, geometry, material, scene and animation managers:
// every name of the world content catalogue is there with its kind and scope,
// and every scene, material and geometry link is resolved.

#include "Animation/AnimationClip.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResource.h"
#include "Animation/AnimationResourceManager.h"
#include "Animation/AnimationTrack.h"
#include "Content/ResourceFile.h"
#include "Core/MersenneTwister.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "Math/Aabb.h"
#include "Math/MathFunctions.h"
#include "Math/Matrix4.h"
#include "Math/Quaternion.h"
#include "Math/Vector3.h"
#include "Particles/EmitterInstance.h"
#include "Particles/ParticleEffect.h"
#include "Particles/ParticleEffectFactory.h"
#include "Particles/ParticleTypes.h"
#include "Rendering/Geometry.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ObjectHandle.h"
#include "Resources/SerialisableManager.h"
#include "Scene/ModelNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"
#include "fakes/RecordingGpuDevice.h"
#include "fakes/RecordingResourceFileListener.h"
#include "game/actions/board/FireShellAction.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/GameRules.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/flight/CannonFireAnimation.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Each asset's visual content is stored under this scene name, and the asset's scope tells one
// asset from another.
const StringId kVisualScene("VisualSceneNode");

class WorldContentTest : public ::testing::Test
{
protected:
    // The package loads once for the whole suite, onto a RecordingGpuDevice so no real GPU is
    // needed; every test then reads the same shared group.
    static void SetUpTestSuite()
    {
        s_bed = new ContentTestBed();
        // The package's configuration objects need the game's types.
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
        DeviceSettings settings;
        settings.width = 320;
        settings.height = 240;
        // The render device takes ownership of the recording GPU device through the OwnerPtr.
        s_device = new RenderDevice(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
        s_bed->targets.textures = GetTextureManager();
        s_bed->targets.geometry = GetGeometryManager();
        s_bed->targets.materials = GetMaterialManager();
        s_bed->targets.animations = AnimationResourceManager::Get();
        s_bed->targets.scenes = SceneManager::Get();
        s_bed->targets.parameterValues = &GetParameterValueFactory();
        SetContentTargets(s_bed->targets);

        // Swaps the bed's IO for POSIX disk IO for the suite's lifetime; TearDownTestSuite
        // restores it.
        FileSystem::Shutdown();
        FileSystem::Init(s_io);
        const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
        LoadResourceFile(s_bed->group.Get(), VANTORR_ROOT_PACKAGE, WeakPtr<ResourceFileListener>(listener),
                         s_device);
        // Loading is asynchronous, so the file system is pumped until the listener has been
        // called, up to a million times.
        for (int i = 0; i < 1000000 && listener->calls == 0; ++i)
            FileSystem::Update();
        // The load result is stored, and SetUp checks it so each test stops with a message if the
        // package failed to load.
        s_loaded = listener->calls == 1 && listener->lastLoaded;
    }

    // Unloads the group from scenes through to textures, so users go before the resources they
    // refer to. It then puts back the bed's IO and deletes the bed and the device before
    // destroying the managers.
    static void TearDownTestSuite()
    {
        const uint64_t group = s_bed->GroupId();
        SceneManager::Get()->OnGroupUnloaded(group);
        AnimationResourceManager::Get()->OnGroupUnloaded(group);
        GetMaterialManager()->OnGroupUnloaded(group);
        GetGeometryManager()->OnGroupUnloaded(group);
        GetTextureManager()->OnGroupUnloaded(group);
        FileSystem::Shutdown();
        FileSystem::Init(s_bed->io);
        delete s_bed;
        delete s_device;
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
    }

    // Runs before each test, so any recorded fatal errors are reported again in every test.
    void SetUp() override
    {
        for (const auto& [code, message] : ContentTestBed::FatalErrors())
            ADD_FAILURE() << "fatal error " << code << ": " << message;
        ASSERT_TRUE(s_loaded) << "the root package did not load";
    }

    // Every lookup in this suite goes through the one group the package was loaded into.
    static const ResourceGroup* Group() { return s_bed->group.Get(); }

    static Scene* FindVisualScene(const char* scope)
    {
        return GetHeldScene(SceneManager::Get()->FindScene(Group(), kVisualScene, StringId(scope)));
    }

    // Looks up a catalogue entry in the manager for its kind. An empty scope becomes a default
    // StringId, animations are found by name alone, and serialisables by the raw values of name
    // and scope. A kind not listed counts as absent.
    static bool Present(const WorldContentName& entry)
    {
        const StringId name(entry.name.CStr());
        const StringId scope = entry.scope.IsEmpty() ? StringId() : StringId(entry.scope.CStr());
        switch (entry.kind)
        {
        case WorldContentKind::Scene:
            return SceneManager::Get()->FindScene(Group(), name, scope).Get() != nullptr;
        case WorldContentKind::Texture:
            return GetTexture(Group(), name, scope).Get() != nullptr;
        case WorldContentKind::Material:
            return GetMaterial(Group(), name, scope).IsValid();
        case WorldContentKind::Animation:
            return AnimationResourceManager::Get()->FindAnimation(Group(), name).Get() != nullptr;
        case WorldContentKind::Serialisable:
            return SerialisableManager::Get()->GetObject(Group(), name.GetValue(), scope.GetValue()).Get() !=
                   nullptr;
        }
        return false;
    }

    // Depth first through every kind of node below root.
    static SceneNode* FindBelow(SceneNode* root, const char* name, SceneNodeKind kind)
    {
        // Uses an explicit stack, so the last child pushed is visited first. The first node
        // matching both name and kind wins, which means that with duplicates the result depends on
        // child order. The root itself is never returned.
        std::vector<SceneNode*> open{root};
        while (!open.empty())
        {
            SceneNode* node = open.back();
            open.pop_back();
            if (node != root && node->GetName() == StringId(name) && node->GetKind() == kind)
                return node;
            for (SceneNode* child : node->GetChildren())
                open.push_back(child);
        }
        return nullptr;
    }

    // Fetches a serialisable by name in scope 0 and casts its object to T; it returns null if
    // there is no handle or the handle holds nothing.
    template <class T> static T* FindObject(const String& name)
    {
        RefPtr<ResourceHandle> handle =
            SerialisableManager::Get()->GetObject(Group(), StringId(name).GetValue(), 0);
        if (handle.Get() == nullptr || handle->Get() == nullptr)
            return nullptr;
        return ReflectedCast<T>(static_cast<ObjectHandle*>(handle->Get())->GetObject());
    }

    // These C++17 inline statics are set in SetUpTestSuite and shared by every test of the suite.
    static inline ContentTestBed* s_bed = nullptr;
    static inline RenderDevice* s_device = nullptr;
    static inline Platform::PosixAsyncFileIo s_io;
    // True only when the load called back once with success.
    static inline bool s_loaded = false;
};

TEST_F(WorldContentTest, EveryCatalogueNameIsInThePackageWithItsKindAndScope)
{
    // Entries are counted so that a shrunken catalogue also fails: more than 300 names must be
    // checked.
    size_t checked = 0;
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        ++checked;
        EXPECT_TRUE(Present(entry)) << entry.name.CStr() << " in scope \"" << entry.scope.CStr()
                                    << "\" (kind " << int(entry.kind) << ")";
    }
    EXPECT_GT(checked, 300u);
}

// Every particle effect the game plays, as the content build made it, runs
// ten seconds of 60 updates each: it spawns, its emitters wear a texture of
// the package, a one-shot has ended by then and a loop is still going until
// stopped, after which its particles die out. The catalogue's faction families come also
// for "Neutral" (an unowned tile's drop or hit), and "Victory" besides.
TEST_F(WorldContentTest, EveryEffectRunsTenSecondsAndEndsOrLoopsOn)
{
    std::vector<std::string> effects = {"Victory"};
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        const std::string name = entry.name.CStr();
        // rfind(prefix, 0) == 0 tests for a prefix, so serialisables starting with
        // "PostProcessSettings" or "vegetation" are skipped and every other serialisable is taken
        // as an effect.
        if (entry.kind != WorldContentKind::Serialisable || name.rfind("PostProcessSettings", 0) == 0 ||
            name.rfind("vegetation", 0) == 0)
            continue;
        effects.push_back(name);
        // A name ending in "_Kartel" (7 characters) also gets a "_Neutral" twin. For example,
        // "X_Kartel" has kartel 1 and size 8, and 1 + 7 = 8, so "X_Neutral" is added.
        const size_t kartel = name.rfind("_Kartel");
        if (kartel != std::string::npos && kartel + 7 == name.size())
            effects.push_back(name.substr(0, kartel) + "_Neutral");
    }
    // Pins the effect list at 1 + 3 + 1 + 3 + 14 × 5 = 78 names, "Victory" included.
    EXPECT_EQ(effects.size(), 1u + 3 + 1 + 3 + 14 * 5);

    ParticleEffectFactory factory;
    for (const std::string& name : effects)
    {
        SCOPED_TRACE(name);
        const bool cloud = name.rfind("Clouds", 0) == 0;
        // Names starting with "Clouds" use "Clouds" as the key's second part; every other effect
        // uses its own name in both parts.
        const ParticleConfigurationKey key{StringId(name.c_str()), StringId(cloud ? "Clouds" : name.c_str())};
        OwnerPtr<ParticleSystemInstance> instance = factory.Create(Group(), key);
        ASSERT_NE(instance.Get(), nullptr);
        ParticleEffect* effect = ParticleEffect::FromInstance(instance.Get());
        bool loops = false;
        for (EmitterInstance* emitter : effect->GetEmitters())
        {
            ParticleEmitterConfiguration* configuration = emitter->GetConfiguration();
            ASSERT_NE(configuration, nullptr);
            EXPECT_TRUE(configuration->IsRunnable());
            EXPECT_NE(configuration->GetParticleTexture().Get(), nullptr);
            // The effect counts as looping if any of its emitters loops.
            loops = loops || configuration->GetShouldLoop();
        }
        EXPECT_FALSE(effect->GetRootEmitters().IsEmpty());

        uint32_t most = 0;
        // 600 steps of 1/60 s make the ten seconds, and the peak particle count is tracked across
        // them.
        for (int step = 0; step < 600; ++step)
        {
            effect->Update(1.0f / 60.0f);
            most = std::max(most, effect->GetParticleCount());
        }
        EXPECT_GT(most, 0u);
        EXPECT_LT(most, 2000u) << "particles at once";
        // After ten seconds a one-shot must be dead and a looping effect still alive.
        EXPECT_EQ(effect->IsAlive(), loops);
        if (!loops)
            continue;
        // A stopped loop stays alive until its owner removes it, its
        // particles living out their lives.
        effect->Stop();
        // Allows up to 3600 more steps, sixty seconds, for the stopped loop's particles to die,
        // and exits early once none remain.
        for (int step = 0; step < 60 * 60 && effect->GetParticleCount() > 0; ++step)
            effect->Update(1.0f / 60.0f);
        EXPECT_EQ(effect->GetParticleCount(), 0u) << "a stopped loop drains";
    }
}

// Every model of every visual scene draws: geometry of attribute mask 0x0F
// with a part per sub-mesh, and every material with all its textures.
TEST_F(WorldContentTest, EverySceneMaterialGeometryAndTextureLinkIsResolved)
{
    // Counts models across all catalogue scenes; more than 100 must be found.
    size_t models = 0;
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        if (entry.kind != WorldContentKind::Scene)
            continue;
        // Scene entries are looked up by their scope under kVisualScene, not by entry.name.
        Scene* scene = FindVisualScene(entry.scope.CStr());
        ASSERT_NE(scene, nullptr) << entry.scope.CStr();
        for (ModelNode* model : scene->GetModels())
        {
            ++models;
            Geometry* geometry = model->GetGeometry();
            ASSERT_NE(geometry, nullptr) << entry.scope.CStr();
            EXPECT_EQ(geometry->GetVertexData()->GetMask(), 0x0Fu) << entry.scope.CStr();
            // There must be one geometry part per sub-mesh.
            EXPECT_EQ(geometry->GetParts().Size(), model->GetSubMeshCount()) << entry.scope.CStr();
            for (SubMesh* const* it = model->SubMeshesBegin(); it != model->SubMeshesEnd(); ++it)
            {
                EXPECT_TRUE(model->CheckDrawable(*it)) << entry.scope.CStr();
                const Material* material = (*it)->GetMaterial();
                ASSERT_NE(material, nullptr) << entry.scope.CStr();
                // Every map slot is checked: an empty slot passes, and a filled slot must have its
                // texture.
                for (uint32_t slot = 0; slot < kMaterialMapSlotCount; ++slot)
                {
                    const MaterialMap* map = material->GetMap(static_cast<MaterialMapSlot>(slot));
                    EXPECT_TRUE(map == nullptr || map->GetTexture().Get() != nullptr)
                        << entry.scope.CStr() << " map " << slot;
                }
            }
        }
    }
    EXPECT_GT(models, 100u);

    // The materials the faction materials are copied from carry maps 0 and 1.
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        if (entry.kind != WorldContentKind::Material)
            continue;
        MaterialResource material =
            GetMaterial(Group(), StringId(entry.name.CStr()), StringId(entry.scope.CStr()));
        ASSERT_TRUE(material.IsValid()) << entry.name.CStr();
        // Unlike the loop above, here the diffuse and specular maps must both be present, each
        // with a texture.
        for (MaterialMapSlot slot : {kMapDiffuse, kMapSpecular})
        {
            ASSERT_TRUE(material->HasMap(slot)) << entry.name.CStr() << " in " << entry.scope.CStr();
            EXPECT_NE(material->GetMap(slot)->GetTexture().Get(), nullptr) << entry.name.CStr();
        }
    }
}

// The day clocks run 100 s at 24 frames a second; camera shakes end at rest.
TEST_F(WorldContentTest, DayClocksLastADayAndShakesEndAtRest)
{
    for (uint32_t theme = 0; theme < WorldContentCatalogue::kThemeCount; ++theme)
    {
        // Each theme's day clock is the animation named "lighting" plus the theme suffix.
        const std::string name = std::string("lighting") + WorldContentCatalogue::ThemeSuffix(theme);
        AnimationClip* clip =
            GetHeldClip(AnimationResourceManager::Get()->FindAnimation(Group(), StringId(name.c_str())));
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->GetFrameRate(), 24u) << name;
        // 2401 frames span 2400 intervals, which at 24 per second gives the 100 s duration, since
        // the first and last frames both count.
        EXPECT_EQ(clip->GetFrameCount(), 2401u) << name;
        EXPECT_FLOAT_EQ(clip->GetDuration(), 100.0f) << name;
        // Tracks are keyed by HashCombine of the node name and the property name.
        EXPECT_NE(clip->GetTrack(HashCombine(StringId("sun").GetValue(), StringId("Rotation").GetValue())),
                  nullptr)
            << name << " turns the sun";
    }
    const uint64_t shakeKey =
        HashCombine(StringId("camera_SHAKE").GetValue(), StringId("Translation").GetValue());
    size_t shakes = 0;
    for (const WorldContentName& entry : WorldContentCatalogue::ExpandAll())
    {
        if (entry.kind != WorldContentKind::Animation ||
            std::string(entry.name.CStr()).find("camshake_") == std::string::npos)
            continue;
        ++shakes;
        AnimationClip* clip =
            GetHeldClip(AnimationResourceManager::Get()->FindAnimation(Group(), StringId(entry.name.CStr())));
        ASSERT_NE(clip, nullptr) << entry.name.CStr();
        const AnimationTrack* track = clip->GetTrack(shakeKey);
        ASSERT_NE(track, nullptr) << entry.name.CStr();
        // Starts at (1, 1, 1) so that a sample which wrote nothing cannot pass as being at rest.
        Vector3 last{1, 1, 1};
        FrameSelection end;
        // With frame and next both set to the last frame, the sample reads exactly the clip's
        // final pose.
        end.frame = end.next = clip->GetFrameCount() - 1;
        track->Sample(end, &last);
        EXPECT_EQ(last.x, 0.0f) << entry.name.CStr();
        EXPECT_EQ(last.y, 0.0f) << entry.name.CStr();
        EXPECT_EQ(last.z, 0.0f) << entry.name.CStr();
    }
    // Five shakes plus three per faction must be found.
    EXPECT_EQ(shakes, 5u + 3u * WorldContentCatalogue::kFactionCount);
}

// The nodes the level set-up finds by name, with the kinds it expects.
TEST_F(WorldContentTest, LightingAndCameraScenesHoldTheNamedNodesOfTheirKinds)
{
    struct Expected
    {
        const char* scope;
        const char* node;
        SceneNodeKind kind;
        const char* parent; // nullptr: under the scene's root
    };
    // Each row gives the scope, the node, its kind and its parent's name. FindBelow returns the
    // first match, so only that node's parent is checked.
    const Expected nodes[] = {
        {"camera_out", "camera_TRANSFORM", SceneNodeKind::Transform, nullptr},
        {"camera_out", "camera_SHAKE", SceneNodeKind::Transform, "camera_TRANSFORM"},
        {"camera_out", "Camera", SceneNodeKind::PerspectiveCamera, "camera_SHAKE"},
        {"camera_out", "particle_SPAWN1", SceneNodeKind::Transform, "camera_TRANSFORM"},
        {"camera_out", "particle_SPAWN4", SceneNodeKind::Transform, "camera_TRANSFORM"},
        {"lighting", "ShadowCamera", SceneNodeKind::OrthographicCamera, nullptr},
        {"lighting", "neutral_tile_ambientLight1", SceneNodeKind::AmbientLight, nullptr},
        {"lighting", "sun", SceneNodeKind::DirectionalLight, nullptr},
        {"lighting", "directionalLight2", SceneNodeKind::DirectionalLight, nullptr},
        {"lighting_snow", "sun", SceneNodeKind::DirectionalLight, nullptr},
        {"lighting_rock", "sun", SceneNodeKind::DirectionalLight, nullptr},
        {"neutral_tile", "tile_ROTATE", SceneNodeKind::Transform, "tile_ANIM"},
        {"neutral_tile", "neutral_tile_TRANSFORM", SceneNodeKind::Model, "tile_ROTATE"},
        {"empire_tile_cracked", "empire_tile_TRANSFORM", SceneNodeKind::Model, "tile_ROTATE"},
        {"kangaroo_tile_broken", "particle_SPAWN04", SceneNodeKind::Transform, "tile_ANIM"},
        {"pirates_cannon", "shell_SPAWN_end", SceneNodeKind::Transform, "barrel_code_anim_MESH_ROTATE"},
        {"cartel_taxi", "taxi_ANIM", SceneNodeKind::Transform, "taxi_TRANSFORM"},
        {"cartel_taxi", "particle_SPAWN1", SceneNodeKind::Transform, "taxi_BODY"},
        {"empire_taxi", "particle_SPAWN4", SceneNodeKind::Transform, "taxi_BODY"},
        {"bird_locators", "bird_end_2", SceneNodeKind::Transform, nullptr},
        {"out_of_range", "out_of_range", SceneNodeKind::Model, "out_of_range"},
    };
    for (const Expected& expected : nodes)
    {
        SCOPED_TRACE(std::string(expected.scope) + " " + expected.node);
        Scene* scene = FindVisualScene(expected.scope);
        ASSERT_NE(scene, nullptr);
        SceneNode* found = FindBelow(scene->GetRoot(), expected.node, expected.kind);
        ASSERT_NE(found, nullptr);
        if (expected.parent == nullptr)
            EXPECT_EQ(found->GetParent(), scene->GetRoot());
        else
            EXPECT_EQ(found->GetParent()->GetName(), StringId(expected.parent));
    }
    // The camera scene must also have an active camera.
    ASSERT_NE(FindVisualScene("camera_out")->GetActiveCamera(), nullptr);
}

// The taxi flies nose first: its flight turns the model's -x onto the
// direction of travel, so the airship lies along x with its trail locators at
// its tail (+x), and the pickup carries it forward (-x) by the 23 units it
// lands short of a tile.
TEST_F(WorldContentTest, TaxisLieAlongTheirFlightAxisWithTheTailBehind)
{
    // This is the key of taxi_ANIM's Translation track in each pickup clip.
    const uint64_t liftKey =
        HashCombine(StringId("taxi_ANIM").GetValue(), StringId("Translation").GetValue());
    for (uint32_t faction = 0; faction < WorldContentCatalogue::kFactionCount; ++faction)
    {
        const std::string prefix = WorldContentCatalogue::FactionPrefix(faction);
        SCOPED_TRACE(prefix);
        Scene* scene = FindVisualScene((prefix + "_taxi").c_str());
        ASSERT_NE(scene, nullptr);
        auto* taxi = static_cast<TransformNode*>(
            FindBelow(scene->GetRoot(), "taxi_TRANSFORM", SceneNodeKind::Transform));
        ASSERT_NE(taxi, nullptr);
        // UpdateWorld from the identity fills in world matrices and returns the taxi's bounds; the
        // box must be more than 1.5 times as long in x as in z.
        const Aabb box = taxi->UpdateWorld(Matrix4::kIdentity, true);
        ASSERT_TRUE(box.IsValid());
        EXPECT_GT(box.Max().x - box.Min().x, 1.5f * (box.Max().z - box.Min().z));
        for (const char* spawn : {"particle_SPAWN1", "particle_SPAWN2", "particle_SPAWN3", "particle_SPAWN4"})
        {
            const auto* locator =
                static_cast<const TransformNode*>(FindBelow(taxi, spawn, SceneNodeKind::Transform));
            ASSERT_NE(locator, nullptr) << spawn;
            const Vector3 at = locator->GetWorldMatrix().GetTranslation();
            // Each trail locator must sit beyond 80% of the box's maximum x, and within half of
            // its maximum z from the x axis.
            EXPECT_GT(at.x, 0.8f * box.Max().x) << spawn;
            EXPECT_LT(std::abs(at.z), 0.5f * box.Max().z) << spawn;
        }
        AnimationClip* pickup = GetHeldClip(AnimationResourceManager::Get()->FindAnimation(
            Group(), StringId((prefix + "_taxi_pickup_anim").c_str())));
        ASSERT_NE(pickup, nullptr);
        const AnimationTrack* lift = pickup->GetTrack(liftKey);
        ASSERT_NE(lift, nullptr);
        Vector3 end;
        FrameSelection last;
        last.frame = last.next = pickup->GetFrameCount() - 1;
        // The last frame of the pickup must have moved the taxi about 23 units toward -x, within
        // 0.5, and not at all in z.
        lift->Sample(last, &end);
        EXPECT_NEAR(end.x, -23.0f, 0.5f);
        EXPECT_NEAR(end.z, 0.0f, 1e-4f);
    }
}

// A cannon fires where its barrel points. The shot turns the turret by its
// heading (the model's -x onto the target), for the pirates less or more the
// extra turn their fire animation asks, and raises the barrel by the shell's
// launch angle (negative, about z): the barrel then lies along the heading,
// tilted up, with the muzzle's locator beyond its tip.
TEST_F(WorldContentTest, CannonBarrelsPointAtTheirTargetWhenTheyFire)
{
    // The cannon's rules are the package's "cannon" object in scope "CannonProperties".
    RefPtr<ResourceHandle> handle = SerialisableManager::Get()->GetObject(
        Group(), StringId("cannon").GetValue(), StringId("CannonProperties").GetValue());
    ASSERT_TRUE(handle.Get() != nullptr && handle->Get() != nullptr);
    const auto* rules =
        ReflectedCast<CannonProperties>(static_cast<ObjectHandle*>(handle->Get())->GetObject());
    ASSERT_NE(rules, nullptr);
    // The static getter reads the loaded properties, so the package's properties are installed
    // just for this read and the previous ones restored, leaving that global state as it was
    // found.
    const CannonProperties* previous = CannonProperties::GetLoaded();
    CannonProperties::SetLoaded(rules);
    // Converts the extra turn from degrees to radians.
    const float extraTurn = CannonProperties::GetPiratesSpecialCaseOrientationDisplacement() * kPi / 180.0f;
    CannonProperties::SetLoaded(previous);
    constexpr float kLaunchAngle = -0.5f;
    // Unit headings in the x-z plane: the four axes and four directions between them, such as
    // (0.6, 0, 0.8).
    const Vector3 headings[] = {{1, 0, 0},       {0, 0, 1},        {-1, 0, 0},        {0, 0, -1},
                                {0.6f, 0, 0.8f}, {-0.8f, 0, 0.6f}, {-0.6f, 0, -0.8f}, {0.8f, 0, -0.6f}};
    for (uint32_t faction = 0; faction < WorldContentCatalogue::kFactionCount; ++faction)
    {
        for (const std::string building : {"cannon", "cannonbarrack"})
        {
            const std::string prefix = WorldContentCatalogue::FactionPrefix(faction);
            SCOPED_TRACE(prefix + "_" + building);
            Scene* scene = FindVisualScene((prefix + "_" + building).c_str());
            ASSERT_NE(scene, nullptr);
            SceneNode* root =
                FindBelow(scene->GetRoot(), (building + "_TRANSFORM").c_str(), SceneNodeKind::Transform);
            ASSERT_NE(root, nullptr);
            auto* turret = static_cast<TransformNode*>(
                FindBelow(root, "turret_code_anim_MESH_ROTATE", SceneNodeKind::Transform));
            auto* pivot = static_cast<TransformNode*>(
                FindBelow(root, "barrel_code_anim_MESH_ROTATE", SceneNodeKind::Transform));
            SceneNode* barrel = FindBelow(root, (building + "_barrel_MESH").c_str(), SceneNodeKind::Model);
            auto* muzzle =
                static_cast<TransformNode*>(FindBelow(root, "shell_SPAWN_end", SceneNodeKind::Transform));
            ASSERT_TRUE(turret != nullptr && pivot != nullptr && barrel != nullptr && muzzle != nullptr);
            for (const Vector3& heading : headings)
            {
                SCOPED_TRACE(std::to_string(heading.x) + ", " + std::to_string(heading.z));
                const float yaw = FireShellAction::ComputeTargetYaw(heading.x, heading.z);
                const CannonFireAnimation chosen =
                    CannonFireAnimation::Choose(faction, building.c_str(), yaw * 180.0f / kPi);
                turret->SetRotation(Quaternion::FromAxisAngle(
                    yaw + static_cast<float>(chosen.displacement) * extraTurn, {0.0f, 1.0f, 0.0f}));
                pivot->SetRotation(Quaternion::FromAxisAngle(kLaunchAngle, {0.0f, 0.0f, 1.0f}));
                // Recomputes the building's world matrices and bounds after both rotations.
                root->UpdateWorld(Matrix4::kIdentity, true);
                const Vector3 from = pivot->GetWorldMatrix().GetTranslation();
                const Aabb& box = barrel->GetBounds();
                ASSERT_TRUE(box.IsValid());
                // The barrel's centre is taken relative to the pivot; its flattened direction must
                // be within about 8 degrees of the heading (a cosine above 0.99).
                const Vector3 middle = (box.Min() + box.Max()) * 0.5f - from;
                const Vector3 tip = muzzle->GetWorldMatrix().GetTranslation() - from;
                const Vector3 flat = Normalized(Vector3(middle.x, 0.0f, middle.z));
                EXPECT_GT(Dot(flat, heading), 0.99f) << "the barrel points off its heading";
                EXPECT_GT(middle.y, 0.0f) << "the barrel is raised";
                EXPECT_GT(Dot(Normalized(tip), Normalized(middle)), 0.99f)
                    << "the muzzle is on the barrel's axis";
                // Compares squared lengths: the tip must be more than about 1.41 times as far from
                // the pivot as the barrel's middle.
                EXPECT_GT(Dot(tip, tip), 2.0f * Dot(middle, middle))
                    << "the muzzle is beyond the barrel's middle";
            }
            // Rotations are reset because these scenes are shared by every test of the suite.
            turret->SetRotation(Quaternion());
            pivot->SetRotation(Quaternion());
        }
    }
}

} // namespace

// Each theme's settings have every curve, light all three lights by day and
// darken the fog at night (time 0 is midday, 0.5 midnight).
TEST_F(WorldContentTest, ThemeSettingsDarkenTheFogAndLightsAtNight)
{
    for (uint32_t theme = 0; theme < WorldContentCatalogue::kThemeCount; ++theme)
    {
        // Each theme's settings object is "PostProcessSettings" plus the theme suffix, fetched
        // from scope 0.
        const std::string name =
            std::string("PostProcessSettings") + WorldContentCatalogue::ThemeSuffix(theme);
        const PostProcessSettings* settings = FindObject<PostProcessSettings>(String(name.c_str()));
        ASSERT_NE(settings, nullptr) << theme;
        EXPECT_TRUE(settings->IsPostEffectsEnabled());
        EXPECT_FALSE(settings->IsTimeLocked());
        for (const LightCurve* light :
             {settings->GetSunLight(), settings->GetFillLight(), settings->GetAmbientLight()})
        {
            ASSERT_NE(light, nullptr) << theme;
            ColourRgb day, night;
            float dayIntensity = 0.0f, nightIntensity = 0.0f;
            // Each of the sun, fill and ambient lights must be brighter at time 0 than at 0.5,
            // both in intensity and in summed colour.
            light->Sample(0.0f, day, dayIntensity);
            light->Sample(0.5f, night, nightIntensity);
            EXPECT_GT(dayIntensity, nightIntensity) << theme;
            EXPECT_GT(day.r + day.g + day.b, night.r + night.g + night.b) << theme;
        }
        const ColourRgb dayFog = settings->GetFogColour(0.0f);
        const ColourRgb nightFog = settings->GetFogColour(0.5f);
        // Fog must sum above 1.0 in RGB at midday and below 0.5 at midnight; bloom and cloud alpha
        // must be above zero at midday.
        EXPECT_GT(dayFog.r + dayFog.g + dayFog.b, 1.0f) << theme;
        EXPECT_LT(nightFog.r + nightFog.g + nightFog.b, 0.5f) << theme;
        EXPECT_GT(settings->GetBloomIntensity(0.0f), 0.0f) << theme;
        EXPECT_GT(settings->GetCloudColour(0.0f).a, 0.0f) << theme;
    }
}

// Each theme's vegetation maps the tile's three vegetation locators to
// configurations whose models are generated scenes.
TEST_F(WorldContentTest, ThemeVegetationDrawsGeneratedModelsAtTheTileLocators)
{
    // The fixed seed of 11 makes the random choices repeat from run to run.
    OwnerPtr<MersenneTwister> random = MersenneTwister::Create(11);
    for (uint32_t theme = 0; theme < WorldContentCatalogue::kThemeCount; ++theme)
    {
        const std::string name = std::string("vegetation") + WorldContentCatalogue::ThemeSuffix(theme);
        const Vegetation* vegetation = FindObject<Vegetation>(String(name.c_str()));
        ASSERT_NE(vegetation, nullptr) << theme;
        // Each theme must have exactly three mappings.
        EXPECT_EQ(vegetation->GetMappings().Count(), 3u) << theme;
        size_t drawn = 0;
        // Twenty rounds over the three locators make sixty draws. Each spawned model must name a
        // loaded visual scene scope, with a positive scale and a rotation from 0 to 2π.
        for (int round = 0; round < 20; ++round)
        {
            for (const char* locator :
                 {"vegetation_locator01", "vegetation_locator02", "vegetation_locator03"})
            {
                for (const VegetationSpawn& spawn : vegetation->ChooseModels(StringId(locator), *random))
                {
                    ++drawn;
                    EXPECT_NE(FindVisualScene(spawn.model.CStr()), nullptr) << spawn.model.CStr();
                    EXPECT_GT(spawn.scale, 0.0f);
                    EXPECT_GE(spawn.rotation, 0.0f);
                    EXPECT_LE(spawn.rotation, 6.2831855f);
                }
            }
        }
        // More than 20 spawns are needed across the sixty draws.
        EXPECT_GT(drawn, 20u) << theme;
    }
}
