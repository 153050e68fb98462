// The world's content drawn: a row of tiles of the four factions and a
// neutral one, with buildings, soldiers and a tree, under the grass theme's
// lighting seen through the camera scene, drawn offscreen over OpenGL. The
// faction caps must read as four clearly different colours, and the lit
// tile sides must show their layers.

#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Content/ResourceFile.h"
#include "Core/FatalError.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "Math/Vector4.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/StaticBufferPool.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/SubmitScene.h"
#include "Scene/TransformNode.h"
#include "fakes/RecordingResourceFileListener.h"
#include "game/animation/FindNodeByName.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "platform/os/PosixAsyncFileIo.h"

#include "Drix/Rendering/RenderTestImages.h"
#include "Particles/ParticleTypes.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// These set the size of both the device window and the offscreen target; PixelOf and colourAt map
// into this same grid.
constexpr uint32_t kWidth = 480;
constexpr uint32_t kHeight = 320;
// Each asset's visual content is stored under this scene name, and the asset's scope tells one
// asset from another.
const StringId kVisualScene("VisualSceneNode");

class WorldContentLookTest : public ::testing::Test
{
protected:
    // Builds a real OpenGL device and loads the root package from disk into the bed's group. Type
    // registration and manager creation come first because loading fills those managers through
    // the content targets set below.
    void SetUp() override
    {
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
        DeviceSettings settings;
        settings.title = "world content look test";
        settings.width = kWidth;
        settings.height = kHeight;
        // The device must exist before loading, since LoadResourceFile takes it as an argument.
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
        // Swaps the bed's file IO for POSIX IO so the package is read from disk; TearDown puts the
        // bed's IO back.
        FileSystem::Shutdown();
        FileSystem::Init(m_io);
        const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
        LoadResourceFile(m_bed->group.Get(), VANTORR_ROOT_PACKAGE, WeakPtr<ResourceFileListener>(listener),
                         m_device);
        // Loading is asynchronous, so FileSystem::Update is pumped, up to a million times, until
        // the listener has been called.
        for (int i = 0; i < 1000000 && listener->calls == 0; ++i)
            FileSystem::Update();
        // Any fatal errors the bed recorded during the load become test failures here.
        for (const auto& [code, message] : ContentTestBed::FatalErrors())
            ADD_FAILURE() << "fatal error " << code << ": " << message;
        // Requires exactly one callback, and that callback must report a successful load.
        ASSERT_TRUE(listener->calls == 1 && listener->lastLoaded);
    }

    // Drops the group from each manager, scenes first and textures last, so resources that refer
    // to others go before what they refer to. It then restores the bed's IO, releases the device
    // and destroys the managers.
    void TearDown() override
    {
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
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
    }

    // Finds the held scene of the given scope under kVisualScene; callers check the result for
    // null.
    Scene* VisualScene(const std::string& scope)
    {
        return GetHeldScene(
            SceneManager::Get()->FindScene(m_bed->group.Get(), kVisualScene, StringId(scope.c_str())));
    }

    // Clones the named node of an asset's scene under parent.
    TransformNode* Instantiate(SceneNode* parent, const std::string& scope, const char* node)
    {
        Scene* scene = VisualScene(scope);
        EXPECT_NE(scene, nullptr) << scope;
        if (scene == nullptr)
            return nullptr;
        TransformNode* source = FindNodeByName(scene->GetRoot(), StringId(node));
        EXPECT_NE(source, nullptr) << scope << " " << node;
        if (source == nullptr)
            return nullptr;
        NodeCloneContext context;
        context.parent = parent;
        // Passing the parent in the clone context attaches the copy under it; the cast relies on
        // the found node being a TransformNode, the type FindNodeByName returns.
        return static_cast<TransformNode*>(source->Clone(context));
    }

    // Projects a world point to pixel coordinates. The row vector times view times projection
    // gives clip space, and dividing by w gives -1..1. Then x is scaled to 0..kWidth and y is
    // flipped so that row 0 is the top. For example, a point at the view's centre has clip x/w =
    // y/w = 0 and lands on pixel (240, 160).
    std::pair<uint32_t, uint32_t> PixelOf(PerspectiveCamera& camera, const Vector3& world)
    {
        Matrix4 viewProjection;
        Matrix4::Multiply(viewProjection, camera.GetView(), camera.GetProjection(*m_device));
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = world.x * viewProjection(0, c) + world.y * viewProjection(1, c) +
                      world.z * viewProjection(2, c) + viewProjection(3, c);
        // A point at or past the right or bottom edge gives an index of at least kWidth or
        // kHeight, which colourAt flags and clamps.
        return {static_cast<uint32_t>((clip[0] / clip[3] + 1.0f) * 0.5f * kWidth),
                static_cast<uint32_t>((1.0f - clip[1] / clip[3]) * 0.5f * kHeight)};
    }

    // Owns the bed; TearDown resets it after the group is unloaded.
    std::unique_ptr<ContentTestBed> m_bed;
    // Real disk IO, installed into FileSystem for the fixture's lifetime.
    Platform::PosixAsyncFileIo m_io;
    OwnerPtr<RenderDeviceOwner> m_owner;
    // Non-owning: this is m_owner's device.
    RenderDevice* m_device = nullptr;
};

TEST_F(WorldContentLookTest, FactionTilesDrawInFourDistinctColoursWithLitLayeredSides)
{
    // The camera scene becomes the stage. Each light of the lighting scene is cloned under its
    // root so the tiles are lit, and at least three lights must arrive.
    Scene* view = VisualScene("camera_out");
    ASSERT_NE(view, nullptr);
    SceneNode* root = view->GetRoot();
    for (SceneNode* light : VisualScene("lighting")->GetRoot()->GetChildren())
    {
        NodeCloneContext context;
        context.parent = root;
        light->Clone(context);
    }
    ASSERT_GE(view->GetLights().Size(), 3u);
    ASSERT_NE(view->GetActiveCamera(), nullptr);

    // Five tiles in a row across the view's centre, 3 layers high, each
    // carrying one kind of building or unit.
    const char* owners[] = {"kangaroo", "empire", "pirates", "cartel", "neutral"};
    // Each row gives the scope suffix of what a tile carries, the node to clone from that scope,
    // and the tile's anchor node it goes under. The neutral row is empty because that tile gets a
    // tree instead.
    const char* carried[][3] = {{"_cannon", "cannon_TRANSFORM", "cannonbarrack_TRANSFORM"},
                                {"_barrack", "barrack_TRANSFORM", "cannonbarrack_TRANSFORM"},
                                {"_harvester", "harvester_TRANSFORM", "harvester_TRANSFORM"},
                                {"_walker", "walker_TRANSFORM", "walker_TRANSFORM"},
                                {"", "", ""}};
    const float layers = 3.0f;
    std::vector<Vector3> centres;
    for (int i = 0; i < 5; ++i)
    {
        const std::string owner = owners[i];
        TransformNode* tile =
            Instantiate(root, owner + (i == 1 ? "_tile_cracked" : "_tile"), "tile_TRANSFORM");
        ASSERT_NE(tile, nullptr);
        // Tiles sit 23.3 apart in x, from -46.6 to 46.6, at a height of 18 (three layers of 6),
        // with z alternating between 0 and -13.5.
        const Vector3 at((i - 2) * 23.3f, layers * 6.0f, (i % 2) * -13.5f);
        tile->SetTranslation(at);
        centres.push_back(at);
        if (i < 4)
        {
            TransformNode* anchor = FindNodeByName(tile, StringId(carried[i][2]));
            ASSERT_NE(anchor, nullptr);
            ASSERT_NE(Instantiate(anchor, owner + carried[i][0], carried[i][1]), nullptr);
        }
        else
        {
            TransformNode* locator = FindNodeByName(tile, StringId("vegetation_locator01"));
            ASSERT_NE(locator, nullptr);
            ASSERT_NE(Instantiate(locator, "tree01", "vegetation_TRANSFORM"), nullptr);
        }
    }

    PerspectiveCamera& camera = *view->GetActiveCamera()->GetPerspectiveCamera();
    // The projection must match the 480 by 320 target, an aspect of 1.5, or the pixels that
    // PixelOf picks would not line up with what was drawn.
    camera.SetAspectRatio(float(kWidth) / float(kHeight));
    // Brings the scene up to date after the clones and moves, before it is submitted.
    view->Update();
    OwnerPtr<SceneRenderer> renderer = CreateSceneRenderer(m_device);
    // Shadows are off for this render.
    renderer->SetShadowLevel(0);
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    // An offscreen target of the test's size in A8R8G8B8, drawn into instead of the window.
    RenderTargetRef target = pool->Create(StringId("Look"), kWidth, kHeight, kTextureA8R8G8B8, 0, 1);
    m_device->BeginRenderTarget(target.Get());
    m_device->Clear(Colour(0.55f, 0.65f, 0.8f, 1.0f), 3);
    SubmitScene(*view, *renderer);
    m_device->EndRenderTarget();
    std::vector<float> pixels;
    // Reads the target back as floats, four per pixel, which colourAt indexes; the image is also
    // written out for inspection.
    ASSERT_EQ(m_device->GetGpuDevice()->ReadSurface(target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0),
                                                    pixels),
              Platform::kGpuOk);
    WriteRenderTestImage("world_tiles", pixels, kWidth, kHeight);

    auto colourAt = [&](const Vector3& world)
    {
        const auto [x, y] = PixelOf(camera, world);
        EXPECT_LT(x, kWidth);
        EXPECT_LT(y, kHeight);
        // The index is clamped so that an off-screen point reads an edge pixel instead of reading
        // past the buffer; the EXPECTs above have already reported it.
        const float* p = &pixels[(std::min(y, kHeight - 1) * kWidth + std::min(x, kWidth - 1)) * 4];
        return Vector3(p[0], p[1], p[2]);
    };
    // A cap point away from the building anchors, and a point on the side
    // facing the camera in the middle of the top layer's band.
    std::vector<Vector3> caps;
    for (int i = 0; i < 4; ++i)
        caps.push_back(colourAt(centres[i] + Vector3(6.0f, 0.8f, 5.0f)));
    // All six pairs of the four caps must be more than 0.2 apart as RGB distance.
    for (int a = 0; a < 4; ++a)
    {
        for (int b = a + 1; b < 4; ++b)
        {
            const Vector3 d = caps[a] - caps[b];
            EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.2f)
                << owners[a] << " and " << owners[b] << " caps look alike";
        }
    }
    for (int i = 0; i < 5; ++i)
    {
        // The side point is 3 below the centre and 12.5 toward negative z; its summed RGB must
        // exceed 0.3.
        const Vector3 side = colourAt(centres[i] + Vector3(0.0f, -3.0f, -12.5f));
        EXPECT_GT(side.x + side.y + side.z, 0.3f) << owners[i] << "'s side is lit";
    }

    // A closer look at the buildings, for the eye.
    view->GetActiveCamera()->SetTranslation(Vector3(0.0f, 90.0f, -70.0f));
    view->Update();
    m_device->BeginRenderTarget(target.Get());
    m_device->Clear(Colour(0.55f, 0.65f, 0.8f, 1.0f), 3);
    SubmitScene(*view, *renderer);
    m_device->EndRenderTarget();
    ASSERT_EQ(m_device->GetGpuDevice()->ReadSurface(target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0),
                                                    pixels),
              Platform::kGpuOk);
    WriteRenderTestImage("world_tiles_close", pixels, kWidth, kHeight);
    // Returns the target to the pool after both reads.
    pool->Release(target.Get());
}

} // namespace
