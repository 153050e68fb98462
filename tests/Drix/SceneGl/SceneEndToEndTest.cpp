// The scene path end to end over OpenGL: a scene (camera, directional and
// ambient light, a model of two parts) and an animation clip are loaded from
// their stored bytes through the process's scene and animation managers, the
// scene's geometry and material links resolve against the render managers,
// the clip moves the model, and SubmitScene into the scene renderer draws it
// lit where the animation put it. The same content also comes as one package
// (geometry, materials, scene and clip records) read through the content
// loaders, which create and link everything themselves.

#include "Animation/AnimationClipInstance.h"
#include "Animation/AnimationController.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Content/ContentTargets.h"
#include "Content/ResourceFile.h"
#include "Content/ResourceRecordKind.h"
#include "Core/FatalError.h"
#include "FileSystem/FileSystem.h"
#include "Math/Vector4.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceLink.h"
#include "Scene/ModelNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneNodeProperties.h"
#include "Scene/SceneResource.h"
#include "Scene/SubmitScene.h"
#include "fakes/NullParticleSystemFactory.h"

#include "../Rendering/RenderTestImages.h"
#include "../Scene/PayloadWriter.h"
#include "fakes/FakeAsyncFileIo.h"
#include "fakes/RecordingResourceFileListener.h"
#include "tools/contentc/PackageWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string s_fatal;
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

constexpr uint32_t kSize = 256;
constexpr uint64_t kGroup = 1;
const StringId kScope("Level");
const StringId kSceneName("Board");
const StringId kModel("Unit");
const StringId kGeometry("UnitMesh");
const StringId kGround("GroundMaterial");
const StringId kBox("BoxMaterial");
const StringId kClip("Slide");
// sin and cos of 22.5 degrees: a quarter turn's half about x tips +z down by 45 degrees.
constexpr float kSin = 0.38268343f;
constexpr float kCos = 0.92387953f;

// Node record with a transform of translation and rotation.
PayloadWriter& Record(PayloadWriter& w, uint8_t kind, StringId name, std::array<float, 3> at,
                      std::array<float, 4> rotation)
{
    w.Node(kind, name.GetValue());
    return w.Floats({at[0], at[1], at[2], rotation[0], rotation[1], rotation[2], rotation[3], 1, 1, 1});
}

// The stored scene: a perspective camera at (0, 7, -7) looking down 45 degrees
// at the origin, an ambient light, a directional light shining along
// (1, -2, 1) so that the box's top is lit more than its front, and a model whose geometry has a ground part
// and a box part, each with its own material.
std::vector<uint8_t> ScenePayload()
{
    PayloadWriter w;
    w.U32(4);
    Record(w, 5, StringId("Camera"), {0, 7, -7}, {kSin, 0, 0, kCos}).Floats({0.5f, 50.0f, 0.9f}).U32(0);
    Record(w, 2, StringId("Ambient"), {0, 0, 0}, {0, 0, 0, 1}).Floats({1, 0.2f, 0.2f, 0.2f}).U32(0);
    Record(w, 3, StringId("Sun"), {0, 0, 0}, {0.4865189f, 0.2432595f, 0, 0.8391211f})
        .Floats({1, 1, 1, 1})
        .U32(0);
    Record(w, 1, kModel, {0, 0, 0}, {0, 0, 0, 1})
        .U64(kGeometry.GetValue())
        .U32(2)
        .U64(kGround.GetValue())
        .U64(kBox.GetValue())
        .U32(0);
    return w.bytes;
}

// A clip of two frames one second apart sliding the model from x = -1 to x = 1.
std::vector<uint8_t> ClipPayload()
{
    PayloadWriter w;
    w.U32(0).U32(2).U32(1).U32(1);
    w.U64(kModel.GetValue()).U64(StringId("Translation").GetValue()).U32(2).U32(0).U32(1);
    w.U32(4 + 6 * 4).U32(0).Floats({-1, 0, 0, 1, 0, 0});
    return w.bytes;
}

// The model's geometry: a ground quad (part 0) and a box standing on it
// (part 1), each quad with its own normal.
struct ModelQuads
{
    std::vector<std::vector<std::array<Vector3, 4>>> parts;
    std::vector<std::vector<Vector3>> normals;
};

ModelQuads UnitQuads()
{
    const float g = 3.0f;
    const float h = 0.5f;
    return {{{{Vector3(-g, 0, g), Vector3(g, 0, g), Vector3(g, 0, -g), Vector3(-g, 0, -g)}},
             {{Vector3(-h, 1, h), Vector3(h, 1, h), Vector3(h, 1, -h), Vector3(-h, 1, -h)},
              {Vector3(h, 0, -h), Vector3(-h, 0, -h), Vector3(-h, 1, -h), Vector3(h, 1, -h)},
              {Vector3(-h, 0, h), Vector3(h, 0, h), Vector3(h, 1, h), Vector3(-h, 1, h)},
              {Vector3(h, 0, h), Vector3(h, 0, -h), Vector3(h, 1, -h), Vector3(h, 1, h)},
              {Vector3(-h, 0, -h), Vector3(-h, 0, h), Vector3(-h, 1, h), Vector3(-h, 1, -h)}}},
            {{Vector3(0, 1, 0)},
             {Vector3(0, 1, 0), Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, 0)}}};
}

const Aabb kModelBounds(Vector3(-4, 0, -4), Vector3(4, 1, 4));
const TexCoord kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const uint16_t kQuadOrder[6] = {0, 1, 2, 0, 2, 3};

uint32_t VertexCount(const ModelQuads& quads)
{
    uint32_t count = 0;
    for (const auto& part : quads.parts)
        count += static_cast<uint32_t>(part.size() * 4);
    return count;
}

// The quads made in code in the group, each quad's corners in order.
void MakeGeometry(GeometryGroup* group, const ModelQuads& quads)
{
    GeometryRef geometry =
        group->CreateGeometry(kGeometry, VertexCount(quads), 0x0F, kBufferStatic, true, kModelBounds);
    VertexData* vertices = geometry->GetVertexData();
    uint32_t vertex = 0;
    for (size_t p = 0; p < quads.parts.size(); ++p)
    {
        GeometryPart* part =
            geometry->CreateIndexData(static_cast<uint32_t>(quads.parts[p].size() * 2), kBufferStatic, true);
        uint16_t* indices = part->GetIndexData()->GetIndices();
        for (size_t q = 0; q < quads.parts[p].size(); ++q)
        {
            const uint16_t base = static_cast<uint16_t>(vertex);
            for (size_t i = 0; i < 4; ++i, ++vertex)
            {
                vertices->GetPositions()[vertex] = quads.parts[p][q][i];
                vertices->GetNormals()[vertex] = quads.normals[p][q];
                vertices->GetTexCoords(0)[vertex] = kCorners[i];
                vertices->GetTexCoords(1)[vertex] = kCorners[i];
            }
            for (size_t i = 0; i < 6; ++i)
                indices[q * 6 + i] = static_cast<uint16_t>(base + kQuadOrder[i]);
        }
        group->UploadIndices(*part->GetIndexData());
    }
    group->UploadVertices(*vertices);
}

// The same quads as a stored geometry entry: the header (8 bytes the loader
// skips, the bounds, vertex count, index-set count, attribute mask), the
// interleaved vertices (position, normal, two texture coordinates), then
// each part's triangle count and 16-bit indices.
std::vector<uint8_t> GeometryEntry(const ModelQuads& quads)
{
    PayloadWriter w;
    w.U64(0);
    const Vector3 low = kModelBounds.Min();
    const Vector3 high = kModelBounds.Max();
    w.Floats({low.x, low.y, low.z, high.x, high.y, high.z});
    w.U32(VertexCount(quads)).U32(static_cast<uint32_t>(quads.parts.size())).U32(0x0F);
    for (size_t p = 0; p < quads.parts.size(); ++p)
        for (size_t q = 0; q < quads.parts[p].size(); ++q)
            for (size_t i = 0; i < 4; ++i)
            {
                const Vector3& at = quads.parts[p][q][i];
                const Vector3& normal = quads.normals[p][q];
                w.Floats({at.x, at.y, at.z, normal.x, normal.y, normal.z});
                w.Floats({kCorners[i].u, kCorners[i].v, kCorners[i].u, kCorners[i].v});
            }
    uint32_t base = 0;
    for (const auto& part : quads.parts)
    {
        w.U32(static_cast<uint32_t>(part.size() * 2));
        for (size_t q = 0; q < part.size(); ++q, base += 4)
            for (uint16_t corner : kQuadOrder)
            {
                const uint16_t index = static_cast<uint16_t>(base + corner);
                w.U8(static_cast<uint8_t>(index)).U8(static_cast<uint8_t>(index >> 8));
            }
    }
    return w.bytes;
}

// A stored material record without texture maps, culling set as the code-made
// materials have it: state word, the two texture-coordinate transforms, five
// texture ids, the shininess.
std::vector<uint8_t> MaterialEntry()
{
    PayloadWriter w;
    w.U32(1u << 3);
    w.Floats({1, 1, 0, 0, 1, 1, 0, 0});
    for (int slot = 0; slot < 5; ++slot)
        w.U64(0);
    w.F32(0.0f);
    return w.bytes;
}

class SceneEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        CreateMaterialManager();
        AnimationManager::Create();
        SceneManager::Create();
        RegisterSceneNodeProperties();
        DeviceSettings settings;
        settings.title = "scene end-to-end test";
        settings.width = kSize;
        settings.height = kSize;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        m_group = ResourceGroup::CreateRoot(kGroup);
    }
    void TearDown() override
    {
        if (m_io)
            FileSystem::Shutdown();
        SetContentTargets(ContentTargets());
        if (SceneManager::Get() != nullptr)
            SceneManager::Get()->OnGroupUnloaded(kGroup);
        if (AnimationResourceManager::Get() != nullptr)
            AnimationResourceManager::Get()->OnGroupUnloaded(kGroup);
        GetMaterialManager()->OnGroupUnloaded(kGroup);
        GetGeometryManager()->OnGroupUnloaded(kGroup);
        m_group.Reset();
        m_owner.Reset();
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    std::pair<uint32_t, uint32_t> PixelOf(PerspectiveCamera& camera, const Vector3& world)
    {
        Matrix4 viewProjection;
        Matrix4::Multiply(viewProjection, camera.GetView(), camera.GetProjection(*m_device));
        const Vector4 p(world.x, world.y, world.z, 1.0f);
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = p.x * viewProjection(0, c) + p.y * viewProjection(1, c) + p.z * viewProjection(2, c) +
                      viewProjection(3, c);
        return {static_cast<uint32_t>((clip[0] / clip[3] + 1.0f) * 0.5f * kSize),
                static_cast<uint32_t>((1.0f - clip[1] / clip[3]) * 0.5f * kSize)};
    }

    float Brightness(const std::vector<float>& pixels, PerspectiveCamera& camera, const Vector3& world)
    {
        const auto [x, y] = PixelOf(camera, world);
        EXPECT_LT(x, kSize);
        EXPECT_LT(y, kSize);
        if (x >= kSize || y >= kSize)
            return -1.0f;
        const float* p = &pixels[(y * kSize + x) * 4];
        return (p[0] + p[1] + p[2]) / 3.0f;
    }

    std::vector<float> Draw(Scene& scene, SceneRenderer& renderer, const RenderTargetRef& target,
                            const std::string& name)
    {
        m_device->BeginRenderTarget(target.Get());
        m_device->Clear(Colour(0.1f, 0.1f, 0.3f, 1.0f), 3);
        SubmitScene(scene, renderer);
        m_device->EndRenderTarget();
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        WriteRenderTestImage(name, pixels, kSize, kSize);
        return pixels;
    }

    void AnimateAndDrawLit(const std::string& imageName);

    // The package's file system, while a test reads one.
    std::unique_ptr<FakeAsyncFileIo> m_io;
    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    OwnerPtr<ResourceGroup> m_group;
};

TEST_F(SceneEndToEndTest, LoadedSceneAndClipLinkAnimateAndDrawLit)
{
    // Geometry and materials in the render managers under the scene's scope.
    MakeGeometry(CreateGeometryGroup(m_group.Get(), kScope, m_device), UnitQuads());
    MaterialTable* materials = GetMaterialManager()->GetOrCreateTable(kGroup, kScope.GetValue());
    for (StringId name : {kGround, kBox})
        MaterialManager::Create(*materials, name)->SetCullMode(1);

    // The scene and the clip from their stored bytes, then the scene's links.
    Vector<ResourceLink> textureLinks, geometryLinks, materialLinks;
    ResourceLinkContext links{kScope.GetValue(), &textureLinks, &geometryLinks, &materialLinks};
    const std::vector<uint8_t> sceneBytes = ScenePayload();
    ByteReader sceneReader(sceneBytes.data(), sceneBytes.size());
    ASSERT_TRUE(SceneManager::Get()->CreateScene(kGroup, kScope.GetValue(), kSceneName.GetValue(),
                                                 &GetParameterValueFactory(), nullptr, sceneReader, links));
    const std::vector<uint8_t> clipBytes = ClipPayload();
    ByteReader clipReader(clipBytes.data(), clipBytes.size());
    ASSERT_TRUE(AnimationResourceManager::Get()->CreateAnimation(kGroup, 0, kClip.GetValue(), clipReader));
    EXPECT_EQ(geometryLinks.Size(), 1u);
    EXPECT_EQ(materialLinks.Size(), 2u);
    ResolveResourceLinks(GetGeometryManager()->GetManager(), m_group.Get(), geometryLinks);
    ResolveResourceLinks(GetMaterialManager()->GetManager(), m_group.Get(), materialLinks);

    AnimateAndDrawLit("scene_end_to_end");
}

TEST_F(SceneEndToEndTest, OnePackageLoadsLinksAnimatesAndDrawsLit)
{
    // Geometry, the two materials, the scene (all under the scene's scope)
    // and the clip, as the content compiler's package writer lays them out.
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Geometry),
                      {{kScope.GetValue(), kGeometry.GetValue(), GeometryEntry(UnitQuads())}});
    package.AddRecord(uint8_t(ResourceRecordKind::Material),
                      {{kScope.GetValue(), kGround.GetValue(), MaterialEntry()},
                       {kScope.GetValue(), kBox.GetValue(), MaterialEntry()}});
    package.AddRecord(uint8_t(ResourceRecordKind::Scene),
                      {{kScope.GetValue(), kSceneName.GetValue(), ScenePayload()}});
    package.AddRecord(uint8_t(ResourceRecordKind::Animation), {{0, kClip.GetValue(), ClipPayload()}});

    ContentTargets targets;
    targets.textures = GetTextureManager();
    targets.geometry = GetGeometryManager();
    targets.materials = GetMaterialManager();
    targets.animations = AnimationResourceManager::Get();
    targets.scenes = SceneManager::Get();
    targets.parameterValues = &GetParameterValueFactory();
    NullParticleSystemFactory particleSystems;
    targets.particleSystems = &particleSystems;
    SetContentTargets(targets);
    m_io = std::make_unique<FakeAsyncFileIo>();
    m_io->AddFile("scene.package", package.Build());
    FileSystem::Init(*m_io);

    const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
    LoadResourceFile(m_group.Get(), "scene.package", WeakPtr<ResourceFileListener>(listener), m_device);
    for (int i = 0; i < 100000 && listener->calls == 0; ++i)
        FileSystem::Update();
    ASSERT_EQ(listener->calls, 1);
    ASSERT_TRUE(listener->lastLoaded) << s_fatal;

    AnimateAndDrawLit("scene_package");
}

// The shared second half: the loaded scene's links are resolved, the clip
// binds to the model and moves it, and the scene renderer draws it lit.
void SceneEndToEndTest::AnimateAndDrawLit(const std::string& imageName)
{
    RefPtr<ResourceHandle> sceneHandle = SceneManager::Get()->FindScene(m_group.Get(), kSceneName, kScope);
    Scene* scene = GetHeldScene(sceneHandle);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetActiveCamera(), nullptr);
    EXPECT_EQ(scene->GetLights().Size(), 2u);
    ASSERT_EQ(scene->GetModels().Size(), 1u);
    ModelNode* model = scene->GetModels()[0];
    ASSERT_EQ(model->GetSubMeshCount(), 2u);
    for (SubMesh* const* it = model->SubMeshesBegin(); it != model->SubMeshesEnd(); ++it)
        EXPECT_TRUE(model->CheckDrawable(*it)) << "every sub-mesh has its part and material";
    PerspectiveCamera& camera = *scene->GetActiveCamera()->GetPerspectiveCamera();
    camera.SetAspectRatio(1.0f);

    // The clip's translation track binds to the model's "Translation".
    RefPtr<ResourceHandle> clip = AnimationResourceManager::Get()->FindAnimation(m_group.Get(), kClip);
    ASSERT_TRUE(clip);
    AnimationController controller;
    controller.AddClip(clip, 0.0f, 1.0f, 1.0f, false);
    const StringId translation("Translation");
    ASSERT_TRUE(controller.AnimatesTarget(kModel, translation, ValueType::Vector3));
    for (OwnerPtr<Iterator<PropertyDescriptor*>> it = model->GetType()->CreatePropertyIterator();
         !it->AtEnd(); it->Next())
    {
        PropertyDescriptor* property = it->Current();
        if (property->Kind() == PropertyKind::Scalar && StringId(property->GetName()) == translation)
            controller.BindTarget(kModel, translation, model,
                                  static_cast<ScalarPropertyDescriptor*>(property));
    }
    EXPECT_TRUE(controller.GetUnboundTrackKeys().IsEmpty());

    OwnerPtr<SceneRenderer> renderer = CreateSceneRenderer(m_device);
    renderer->SetShadowLevel(0);
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    RenderTargetRef target = pool->Create(StringId("Scene"), kSize, kSize, kTextureA8R8G8B8, 0, 1);

    controller.Update(0.0f);
    scene->Update();
    EXPECT_NEAR(model->GetWorldMatrix()(3, 0), -1.0f, 1e-4f);
    const std::vector<float> before = Draw(*scene, *renderer, target, imageName + "_start");

    controller.Update(1.0f);
    scene->Update();
    EXPECT_NEAR(model->GetWorldMatrix()(3, 0), 1.0f, 1e-4f) << "the clip's last frame moved the model";
    const std::vector<float> after = Draw(*scene, *renderer, target, imageName + "_end");

    // The box top is lit more than its front, which the light grazes, and
    // both more than the ambient light alone; the ground behind the box is lit well too.
    for (const auto& [pixels, x] : {std::pair{&before, -1.0f}, std::pair{&after, 1.0f}})
    {
        SCOPED_TRACE(x);
        const float top = Brightness(*pixels, camera, Vector3(x, 1.0f, 0.0f));
        const float front = Brightness(*pixels, camera, Vector3(x, 0.5f, -0.5f));
        EXPECT_GT(top, 0.8f);
        EXPECT_GT(front, 0.35f);
        EXPECT_LT(front, top - 0.2f);
        EXPECT_GT(Brightness(*pixels, camera, Vector3(x, 0.0f, 2.0f)), 0.8f);
    }
    // Where the ground's left edge lay at the start, the moved model leaves background.
    const Vector3 leftEdge(-3.5f, 0.0f, 0.0f);
    EXPECT_GT(Brightness(before, camera, leftEdge), 0.8f);
    EXPECT_NEAR(Brightness(after, camera, leftEdge), (0.1f + 0.1f + 0.3f) / 3.0f, 0.03f);
    // The box's front left its start: the ground behind it shows there now.
    EXPECT_GT(Brightness(after, camera, Vector3(-1.0f, 0.5f, -0.5f)),
              Brightness(before, camera, Vector3(-1.0f, 0.5f, -0.5f)) + 0.2f);

    pool->Release(target.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

} // namespace
