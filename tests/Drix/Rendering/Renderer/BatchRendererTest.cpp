// The batch renderer's frame logic: sort keys, the sorts, the pass order of
// Render and the constants its passes write, against a recording GPU layer.

#include "Rendering/Renderer/SceneRenderer.h"

#include "Rendering/Geometry.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Parameters/AmbientLight.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/OrthographicCamera.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/Parameters/PointLight.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/ShadowCasterCache.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/UniqueId.h"

#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(BatchSortTest, DepthKeysOrderLikeTheirFloats)
{
    // A positive float keeps its bits with the sign bit set: 1.0f is 0x3F800000, and its key is
    // 0xBF800000.
    EXPECT_EQ(MakeDepthSortKey(1.0f), 0xBF800000u);
    // A negative float has all its bits inverted: -1.0f is 0xBF800000, and its key is 0x407FFFFF,
    // below the key of any positive float.
    EXPECT_EQ(MakeDepthSortKey(-1.0f), ~0xBF800000u);
    // The keys of 1 and -1 sum to 0xFFFFFFFF, so a complemented key reverses the order.
    EXPECT_EQ(0xFFFFFFFFu - MakeDepthSortKey(1.0f), MakeDepthSortKey(-1.0f));
    // -0.0f keys to 0x7FFFFFFF and 0.0f to 0x80000000, so the two zeros stay in order too.
    const float depths[] = {-1.0e6f, -3.0f, -0.5f, -0.0f, 0.0f, 0.25f, 2.0f, 1.0e6f};
    for (size_t i = 1; i < sizeof depths / sizeof depths[0]; ++i)
        EXPECT_LE(MakeDepthSortKey(depths[i - 1]), MakeDepthSortKey(depths[i])) << depths[i];
}

TEST(BatchSortTest, KeySortIsStableAndMaterialSortGroupsEveryMaterial)
{
    std::vector<Batch> storage(300);
    BatchList list;
    for (size_t i = 0; i < storage.size(); ++i)
    {
        // 7919 mod 13 is 2, so the keys cycle through all 13 values in scrambled order, and each
        // value is shared by 23 or 24 of the 300 batches.
        storage[i].key = static_cast<uint32_t>((i * 7919) % 13) << 20;
        // The item pointer is only compared and never dereferenced. i + 1 records the insertion
        // order, so batches with equal keys must come out with ascending items.
        storage[i].item = reinterpret_cast<GeometryPart*>(i + 1); // insertion order
        list.PushBack(&storage[i]);
    }
    SortBatchesByKey(list);
    for (size_t i = 1; i < list.Size(); ++i)
    {
        ASSERT_LE(list[i - 1]->key, list[i]->key);
        if (list[i - 1]->key == list[i]->key)
        {
            EXPECT_LT(list[i - 1]->item, list[i]->item);
        }
    }

    // Materials whose addresses differ only above the low four bytes must
    // still come out adjacent.
    const uintptr_t base = 0x1000;
    // high is 1 in the top byte of a pointer, which is 1 << 56 on a 64-bit build, so the three
    // addresses share their low four bytes.
    const uintptr_t high = static_cast<uintptr_t>(1) << (sizeof(uintptr_t) * 8 - 8);
    Material* materials[] = {reinterpret_cast<Material*>(base), reinterpret_cast<Material*>(base + high),
                             reinterpret_cast<Material*>(base + 2 * high)};
    for (size_t i = 0; i < list.Size(); ++i)
        list[i]->material = materials[i % 3];
    std::vector<const GeometryPart*> before;
    for (size_t i = 0; i < list.Size(); ++i)
        before.push_back(list[i]->item);
    SortBatchesByMaterial(list);
    int changes = 0;
    for (size_t i = 1; i < list.Size(); ++i)
        changes += list[i - 1]->material != list[i]->material ? 1 : 0;
    // Three materials in three runs give exactly two changes between neighbours.
    EXPECT_EQ(changes, 2);
    // Within a material the previous order is kept.
    for (Material* material : materials)
    {
        // expected is the key-sorted order filtered to one material, and the material sort must
        // yield the same sequence.
        std::vector<const GeometryPart*> expected, got;
        for (size_t i = 0; i < before.size(); ++i)
            if (materials[i % 3] == material)
                expected.push_back(before[i]);
        for (size_t i = 0; i < list.Size(); ++i)
            if (list[i]->material == material)
                got.push_back(list[i]->item);
        EXPECT_EQ(got, expected);
    }
}

class SceneRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto gpu = std::make_unique<RecordingGpuDevice>();
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        // The pools are made before the renderer that uses them, and TearDown removes them only
        // after the renderer.
        m_device->CreatePools();
        m_renderer = CreateSceneRenderer(m_device.get());
    }
    void TearDown() override
    {
        // The geometry refs and the renderer go before the pools and the device, and the static
        // buffer pool is destroyed last.
        m_geometries.clear();
        m_renderer.Reset();
        m_device->DestroyPools();
        m_device.reset();
        DestroyStaticBufferPool();
    }
    // Vs and Ps return the four floats the fake last recorded for a vertex or pixel shader
    // register.
    std::array<float, 4> Vs(uint32_t reg) { return m_gpu->vertexRegisters[reg]; }
    std::array<float, 4> Ps(uint32_t reg) { return m_gpu->pixelRegisters[reg]; }
    // A one-triangle mesh whose bounds are `bounds` (the renderer reads
    // nothing else of it).
    GeometryPart* MakePart(const Aabb& bounds)
    {
        GeometryGroup* group = m_device->GetGeometryGroup();
        m_geometries.push_back(
            group->CreateGeometry(StringId(NewUniqueId()), 3, 0x01, kBufferStatic, true, bounds));
        GeometryPart* part = m_geometries.back()->CreateIndexData(1, kBufferStatic, true);
        group->UploadVertices(*m_geometries.back()->GetVertexData());
        group->UploadIndices(*part->GetIndexData());
        return part;
    }

    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
    OwnerPtr<SceneRenderer> m_renderer;
    std::vector<GeometryRef> m_geometries;
};

TEST_F(SceneRendererTest, BatchesGoToTheirListsWithTheCurrentStateKeptOverAReset)
{
    PerspectiveCamera camera;
    camera.SetView(Matrix4::kIdentity);
    Material opaque(StringId(1));
    Material blended(StringId(2));
    // Blend mode 1 sends the material's batches to the transparent list, and the default mode
    // sends them to the opaque list.
    blended.SetBlendMode(1);
    const Matrix4 atOne = Matrix4::Translation(0.0f, 0.0f, 1.0f);
    m_renderer->SetCamera(&camera);
    m_renderer->SetWorldMatrix(&atOne);
    m_renderer->SetMaterial(&opaque);
    m_renderer->AddBatch(nullptr);
    m_renderer->SetMaterial(&blended);
    m_renderer->AddBatch(nullptr);
    ASSERT_EQ(m_renderer->GetOpaqueBatches().Size(), 1u);
    ASSERT_EQ(m_renderer->GetTransparentBatches().Size(), 1u);
    // Under the identity view the translation puts the batch at depth 1. The opaque key is
    // MakeDepthSortKey(1.0f) and the transparent key is its complement, so ascending keys draw
    // opaque batches front to back and transparent ones back to front.
    EXPECT_EQ(m_renderer->GetOpaqueBatches()[0]->key, 0xBF800000u);
    EXPECT_EQ(m_renderer->GetTransparentBatches()[0]->key, ~0xBF800000u);
    m_renderer->ResetFrame();
    // ResetFrame empties the lists but keeps the camera, world matrix and material: the next batch
    // still goes to the transparent list with the blended material.
    EXPECT_EQ(m_renderer->GetOpaqueBatches().Size(), 0u);
    m_renderer->AddBatch(nullptr);
    ASSERT_EQ(m_renderer->GetTransparentBatches().Size(), 1u);
    EXPECT_EQ(m_renderer->GetTransparentBatches()[0]->material, &blended);
}

TEST_F(SceneRendererTest, RenderRunsShadowDepthAndLightPassesAndReturnsThePooledDepthTexture)
{
    m_gpu->log.clear();
    const Aabb bounds(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    // The texture comes from the pooled depth target, sized like the current target, which is the
    // 800 by 600 back buffer.
    TextureRef depth = RenderAndResetBatches(*m_renderer, bounds);
    ASSERT_TRUE(depth.IsValid());
    EXPECT_EQ(depth->GetWidth(), 800u);
    EXPECT_EQ(depth->GetFormat(), kTextureR32F);
    // Shadow-map clear, then the depth target's depth clear.
    std::vector<std::string> clears;
    for (const std::string& line : m_gpu->log)
        if (line.rfind("clear", 0) == 0)
            clears.push_back(line);
    ASSERT_GE(clears.size(), 2u);
    // The shadow map's clear comes first and carries flag 2.
    EXPECT_EQ(clears[0].substr(0, 7), "clear 2");
    // The pooled depth target is kept across frames.
    TextureRef again = RenderAndResetBatches(*m_renderer, bounds);
    // A second frame at the same size reuses the pooled target instead of adding one.
    EXPECT_EQ(again.Get(), depth.Get());
    EXPECT_EQ(m_renderer->GetPooledTargetCount(), 1u);
    // Releasing the entry of that size empties the pool.
    m_renderer->ReleasePooledTarget(800, 600);
    EXPECT_EQ(m_renderer->GetPooledTargetCount(), 0u);
}

// Notes the passes Render runs, in order.
class PassLog : public SceneRenderer
{
public:
    using SceneRenderer::SceneRenderer;
    // The passes Render ran, in call order.
    std::vector<std::string> calls;
    // Items are logged by their place here, counted from 1.
    std::vector<GeometryPart*> names;
    // Since the lists were cleared: the casters drawn into either shadow
    // map; for each draw of casters, its target and the copies made before it.
    std::vector<const GeometryPart*> casters;
    std::vector<const RenderTarget*> casterTargets;
    std::vector<size_t> copiesBeforeCasters;
    // Points at the fake's list of surface copies, so copiesBeforeCasters records how many copies
    // had been made before each draw of casters. While it is null, 0 is recorded.
    const std::vector<std::pair<Platform::GpuSurface*, Platform::GpuSurface*>>* copies = nullptr;

    // Each override notes its pass and then calls the base, so the real passes still set their
    // state.
    void ClearShadowMap() override
    {
        Note("clear shadow map", [&] { SceneRenderer::ClearShadowMap(); });
    }
    void BeginShadowCasterPass(Camera* c, const Vector3& e, float s, float b) override
    {
        Note("begin shadow", [&] { SceneRenderer::BeginShadowCasterPass(c, e, s, b); });
    }
    void DrawShadowCasters(const BatchList& l) override
    {
        // The target bound at the moment of drawing shows which map the casters went into.
        casterTargets.push_back(GetDevice()->GetCurrentTarget());
        copiesBeforeCasters.push_back(copies != nullptr ? copies->size() : 0);
        for (size_t i = 0; i < l.Size(); ++i)
            casters.push_back(l[i]->item);
        Note("shadow casters " + std::to_string(l.Size()), [&] { SceneRenderer::DrawShadowCasters(l); });
    }
    void EndShadowCasterPass() override
    {
        Note("end shadow", [&] { SceneRenderer::EndShadowCasterPass(); });
    }
    void BeginDepthPass() override
    {
        Note("begin depth", [&] { SceneRenderer::BeginDepthPass(); });
    }
    void DrawDepthBatches(const BatchList& l) override
    {
        Note("depth " + std::to_string(l.Size()), [&] { SceneRenderer::DrawDepthBatches(l); });
    }
    void EndDepthPass() override
    {
        Note("end depth", [&] { SceneRenderer::EndDepthPass(); });
    }
    void BeginLightPass(Camera* c, const Vector3& e, Texture* t, float s, float x, float b,
                        const FogSettings& f) override
    {
        Note("begin light", [&] { SceneRenderer::BeginLightPass(c, e, t, s, x, b, f); });
    }
    void SetLights(const Vector<AmbientLight*>& a, const Vector<DirectionalLight*>& d,
                   const Vector<PointLight*>& p, const Aabb& bounds) override
    {
        Note("lights", [&] { SceneRenderer::SetLights(a, d, p, bounds); });
    }
    void DrawLitBatches(const BatchList& l) override
    {
        std::string line = "lit";
        for (size_t i = 0; i < l.Size(); ++i)
            line += " " + Name(l[i]->item);
        Note(line, [&] { SceneRenderer::DrawLitBatches(l); });
    }
    void EndLightPass() override
    {
        Note("end light", [&] { SceneRenderer::EndLightPass(); });
    }
    // Items are not drawn, because the parts hold no real vertex data.
    void DrawItem(GeometryPart*) override {}

private:
    // An item that is not in names prints as "?".
    std::string Name(const GeometryPart* item) const
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == item)
                return std::to_string(i + 1);
        return "?";
    }
    // The note is written before the call, so a pass that calls other overridden passes is logged
    // ahead of them.
    template <typename Call> void Note(const std::string& what, Call call)
    {
        calls.push_back(what);
        call();
    }
};

TEST_F(SceneRendererTest, RenderPassOrderAndBatchOrders)
{
    // The fixture's renderer is released, so PassLog's renderer is the only one using the device.
    m_renderer.Reset();
    PassLog renderer(m_device.get());
    PerspectiveCamera camera;
    camera.SetView(Matrix4::kIdentity);
    Material a(StringId(1)), b(StringId(2)), glass(StringId(3));
    glass.SetBlendMode(1);
    DirectionalLight sun;
    // Under the identity view these translations give depths 3, -2 and 0.5.
    const Matrix4 at[] = {Matrix4::Translation(0, 0, 3.0f), Matrix4::Translation(0, 0, -2.0f),
                          Matrix4::Translation(0, 0, 0.5f)};
    renderer.SetCamera(&camera);
    // The shadow light lasts one frame: the second Render below runs without it.
    renderer.AddShadowLight(&sun);
    // Opaque items 1 (depth 3, a), 2 (depth -2, b), 3 (depth 0.5, a); glass
    // items 4 (depth 3) and 5 (depth 0.5). Each is big enough to be seen
    // and to cast a shadow on what is seen.
    for (int i = 0; i < 5; ++i)
        renderer.names.push_back(MakePart(Aabb(Vector3(-10, -10, -10), Vector3(10, 10, 10))));
    // items aliases names, so item k is logged as k + 1.
    GeometryPart* const* items = renderer.names.data();
    Material* materials[] = {&a, &b, &a};
    for (int i = 0; i < 3; ++i)
    {
        renderer.SetWorldMatrix(&at[i]);
        renderer.SetMaterial(materials[i]);
        renderer.AddBatch(items[i]);
    }
    renderer.SetMaterial(&glass);
    renderer.SetWorldMatrix(&at[0]);
    renderer.AddBatch(items[3]);
    renderer.SetWorldMatrix(&at[2]);
    renderer.AddBatch(items[4]);
    RenderAndResetBatches(renderer, Aabb(Vector3(-5, -5, -5), Vector3(5, 5, 5)));

    // Opaque front to back for the depth pass (2, 3, 1), then grouped by
    // material with that order kept inside each; transparent back to front.
    const bool aFirst = &a < &b;
    // Front to back the opaque items go 2 (depth -2), 3 (0.5), 1 (3). The material sort then
    // groups them by address and keeps that order inside each group, so with a below b the result
    // is 3, 1 and then 2; otherwise 2 comes first.
    const std::string opaqueLit = aFirst ? "lit 3 1 2" : "lit 2 3 1";
    // Only the three opaque items cast shadows and fill depth. Glass items 4 (depth 3) and 5
    // (depth 0.5) are lit back to front after the opaque ones.
    const std::vector<std::string> expected = {
        "clear shadow map", "begin shadow", "shadow casters 3", "end shadow", "begin depth", "depth 3",
        "end depth",        "begin light",  "lights",           opaqueLit,    "lit 4 5",     "end light"};
    EXPECT_EQ(renderer.calls, expected);
    // Render leaves the lists empty once it is done.
    EXPECT_EQ(renderer.GetOpaqueBatches().Size(), 0u);

    // Without a directional light the shadow map is only cleared.
    renderer.calls.clear();
    // This frame has no batches and no shadow light.
    RenderAndResetBatches(renderer, Aabb(Vector3(-5, -5, -5), Vector3(5, 5, 5)));
    ASSERT_GE(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0], "clear shadow map");
    EXPECT_EQ(renderer.calls[1], "begin depth");
}

TEST_F(SceneRendererTest, PooledDepthTargetsPerSizeAndMultisampleLevel)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    const Aabb bounds(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    RenderTargetRef small = pool->Create(StringId("Small"), 64, 32, kTextureA8R8G8B8, 0, 1);
    // This target differs from the small one only in its fifth argument, which gives it a
    // multisample level.
    RenderTargetRef multisampled = pool->Create(StringId("Multisampled"), 64, 32, kTextureA8R8G8B8, 1, 1);

    // This first frame renders at the back buffer's size, 800 by 600.
    RenderAndResetBatches(*m_renderer, bounds); // the back buffer
    m_device->BeginRenderTarget(small.Get());
    TextureRef smallDepth = RenderAndResetBatches(*m_renderer, bounds);
    m_device->EndRenderTarget();
    // Two sizes at the same multisample level give two pooled depth targets.
    EXPECT_EQ(m_renderer->GetPooledTargetCount(), 2u) << "one depth target per size";
    EXPECT_EQ(smallDepth->GetWidth(), 64u);
    EXPECT_EQ(smallDepth->GetHeight(), 32u);

    m_device->BeginRenderTarget(multisampled.Get());
    TextureRef multisampledDepth = RenderAndResetBatches(*m_renderer, bounds);
    m_device->EndRenderTarget();
    EXPECT_EQ(m_renderer->GetPooledTargetCount(), 1u) << "a new multisample level drops the others";
    // Dropping the other entries also leaves the small target's depth ref no longer valid.
    EXPECT_FALSE(smallDepth.IsValid());
    pool->Release(small.Get());
    pool->Release(multisampled.Get());
}

TEST_F(SceneRendererTest, LightsAreTwoPackedRecordsWithSummedAmbient)
{
    AmbientLight grey, red;
    grey.SetColour(Vector3(0.2f, 0.2f, 0.2f));
    grey.SetIntensity(5.0f);
    red.SetColour(Vector3(0.1f, 0.0f, 0.0f));
    red.SetIntensity(5.0f);
    DirectionalLight sun;
    sun.SetDirection(Vector3(0.0f, -2.0f, 0.0f));
    sun.SetIntensity(2.0f);
    sun.SetColour(Vector3(1.0f, 0.5f, 0.25f));
    PointLight points[3];
    for (int i = 0; i < 3; ++i)
        points[i].SetPosition(Vector3(static_cast<float>(i + 1), 0.0f, 0.0f));
    points[0].SetLinearAttenuation(0.5f);
    Vector<AmbientLight*> ambient;
    ambient.PushBack(&grey);
    ambient.PushBack(&red);
    Vector<DirectionalLight*> directional;
    directional.PushBack(&sun);
    Vector<PointLight*> point;
    for (PointLight& light : points)
        point.PushBack(&light);
    m_renderer->SetLights(ambient, directional, point, Aabb(Vector3(-3, -4, 0), Vector3(1, 1, 1)));
    // Ambient lights are summed without their intensity: red 0.2 + 0.1 = 0.3, green and blue 0.2 +
    // 0 = 0.2, and alpha 1.
    EXPECT_NEAR(Ps(12)[0], 0.3f, 1e-6f);
    EXPECT_NEAR(Ps(12)[1], 0.2f, 1e-6f);
    EXPECT_NEAR(Ps(12)[2], 0.2f, 1e-6f);
    EXPECT_EQ(Ps(12)[3], 1.0f);
    // The sun sits at the edge of the scene (radius 5) against its direction.
    EXPECT_EQ(Vs(0), (std::array<float, 4>{0.0f, 5.0f, 0.0f, 0.0f}));
    // The sun's colour times its intensity, (1, 0.5, 0.25) * 2 = (2, 1, 0.5), followed by the
    // intensity 2.
    EXPECT_EQ(Ps(0), (std::array<float, 4>{2.0f, 1.0f, 0.5f, 2.0f}));
    EXPECT_EQ(Ps(1), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 0.0f}));
    // The first point light is the second record; the others are dropped.
    EXPECT_EQ(Vs(1), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 0.0f}));
    // Each record takes three pixel registers, so the second record starts at Ps(3). Ps(4) carries
    // the first point light's linear attenuation of 0.5.
    EXPECT_EQ(Ps(4), (std::array<float, 4>{1.0f, 0.5f, 0.0f, 0.0f}));
    // There are only two records, so vertex register 2 is never written.
    EXPECT_EQ(m_gpu->vertexRegisters.count(2), 0u);

    // No lights at all: two black padding records.
    m_renderer->SetLights({}, {}, {}, Aabb(Vector3(-1, -1, -1), Vector3(1, 1, 1)));
    EXPECT_EQ(Ps(0), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Ps(3), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Ps(12), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(SceneRendererTest, LightPassWritesFogAndShadowProjection)
{
    OrthographicCamera camera;
    camera.SetWidth(2.0f);
    camera.SetHeight(2.0f);
    camera.SetFar(10.0f);
    FogSettings fog;
    fog.colour = Vector3(0.5f, 0.25f, 1.0f);
    fog.rangeStart = 10.0f;
    fog.rangeEnd = -10.0f;
    fog.fallOffV = 0.75f;
    TextureRef shadow = m_renderer->GetShadowMapTarget()->GetTexture();
    // The eye position (1, 2, 3) and the shadow map are passed along with 0.5, 0.25 and 0. The
    // first two of those numbers reappear in Ps(14).
    m_renderer->BeginLightPass(&camera, Vector3(1, 2, 3), shadow.Get(), 0.5f, 0.25f, 0.0f, fog);
    // The fog register holds the lower and upper range ends, the start, and 1 / (end - start) = 1
    // / (-10 - 10) = -0.05.
    EXPECT_EQ(Vs(20), (std::array<float, 4>{-10.0f, 10.0f, 10.0f, -0.05f}));
    // A point at height 0 gets fog (clamp(0) - 10) * -0.05 = 0.5.
    EXPECT_NEAR((0.0f - Vs(20)[2]) * Vs(20)[3], 0.5f, 1e-6f);
    EXPECT_EQ(Ps(15), (std::array<float, 4>{0.5f, 0.25f, 1.0f, 0.0f}));
    // 0.5 and 0.25 come from the BeginLightPass arguments, and 0.75 is the fog's fallOffV.
    EXPECT_EQ(Ps(14), (std::array<float, 4>{0.5f, 0.25f, 0.75f, 0.0f}));
    EXPECT_EQ(Vs(15), (std::array<float, 4>{1.0f, 2.0f, 3.0f, 0.0f}));
    // Equal range ends give no fog.
    fog.rangeEnd = fog.rangeStart;
    m_renderer->BeginLightPass(&camera, Vector3(), shadow.Get(), 0.5f, 0.25f, 0.0f, fog);
    // With equal ends the scale is 0 rather than the result of dividing by zero, so no point gets
    // fog.
    EXPECT_EQ(Vs(20)[3], 0.0f);
    m_renderer->EndLightPass();
    EXPECT_EQ(SceneRenderer::GetShadowDepthBias(), -0.0035f);
}

TEST(ShadowMapFormatTest, SizeAndFormatByLevelAndCapabilities)
{
    const TextureSize big{8192, 8192};
    struct Case
    {
        uint32_t level;
        bool nonPow2, d24x8, df24;
        TextureSize max;
        uint32_t size;
        TextureFormat format;
        uint32_t depthFlag;
    } cases[] = {
        {0, true, true, false, big, 16, kTextureD16, 0},
        {1, true, true, false, big, 1536, kTextureD16, 0},
        {1, false, true, false, big, 2048, kTextureD16, 0},
        {2, true, false, true, big, 4096, kTextureDf24, 0},
        {2, true, false, false, {2048, 4096}, 2048, kTextureR16F, 1},
    };
    for (const Case& c : cases)
    {
        // Level 0 gives 16. Level 1 gives 1536 with non-power-of-two textures and 2048 without.
        // Level 2 gives 4096 in Df24 where that is supported. With neither depth format and a
        // maximum width of 2048, the size is held to 2048 and R16F is used with depthFlag 1.
        const ShadowMapFormat format = ChooseShadowMapFormat(c.level, c.nonPow2, c.d24x8, c.df24, c.max);
        EXPECT_EQ(format.size, c.size) << c.level;
        EXPECT_EQ(format.format, c.format) << c.level;
        EXPECT_EQ(format.depthFlag, c.depthFlag) << c.level;
    }
}

TEST_F(SceneRendererTest, ShadowCameraKeepsItsPlacementWithoutAUsablePlacement)
{
    DirectionalLight sun;
    sun.SetDirection(Vector3(1.0f, -1.0f, 0.0f));
    m_renderer->AddShadowLight(&sun);
    RenderAndResetBatches(*m_renderer, Aabb(Vector3(-2, -2, -2), Vector3(2, 2, 2)));
    const Matrix4 fitted = m_renderer->GetShadowCamera()->GetView();
    EXPECT_NE(fitted, Matrix4::Translation(1.0f, 0.0f, 0.0f));
    // The box from -2 to 2 has the diagonal sqrt(4^2 + 4^2 + 4^2) = sqrt(48), which becomes the
    // fitted shadow camera's width.
    EXPECT_NEAR(m_renderer->GetShadowCamera()->GetWidth(), std::sqrt(48.0f), 1e-4f);

    DirectionalLight none;
    none.SetDirection(Vector3(0.0f, 0.0f, 0.0f));
    struct Case
    {
        DirectionalLight* light;
        Aabb bounds;
    } cases[] = {
        {&sun, Aabb()},                                       // empty bounds
        {&sun, Aabb(Vector3(0, 0, 0), Vector3(0, 0, 0))},     // a point
        {&none, Aabb(Vector3(-1, -1, -1), Vector3(1, 1, 1))}, // no direction
    };
    for (const Case& c : cases)
    {
        // Each case adds the light again, because each frame's reset drops it.
        m_renderer->AddShadowLight(c.light);
        RenderAndResetBatches(*m_renderer, c.bounds);
        const Matrix4 view = m_renderer->GetShadowCamera()->GetView();
        // Empty bounds, a single point or a zero direction leave nothing to fit, so the view and
        // width of the last fitted frame are kept.
        EXPECT_EQ(view, fitted);
        EXPECT_NEAR(m_renderer->GetShadowCamera()->GetWidth(), std::sqrt(48.0f), 1e-4f);
    }
}

TEST_F(SceneRendererTest, ShadowLevelChangesRemakeTheShadowMap)
{
    Texture* levelOne = m_renderer->GetShadowMapTarget()->GetTexture().Get();
    ASSERT_NE(levelOne, nullptr);
    m_renderer->SetShadowLevel(1);
    // Level 1 is the starting level, so setting it again keeps the same texture.
    EXPECT_EQ(m_renderer->GetShadowMapTarget()->GetTexture().Get(), levelOne);
    m_renderer->SetShadowLevel(0);
    EXPECT_EQ(m_renderer->GetShadowMapTarget()->GetTexture()->GetWidth(), 16u);
    m_renderer->SetShadowLevel(2);
    // The width follows ChooseShadowMapFormat: 16 at level 0 and 4096 at level 2 with the fake's
    // capabilities.
    EXPECT_EQ(m_renderer->GetShadowMapTarget()->GetTexture()->GetWidth(), 4096u);
}

// Ground at y = 0, a box at the origin and one far to the left, under a
// light from the left and above, seen from straight over the ground right of
// the near box: the near box is out of view but its shadow reaches into it;
// the far box's shadow falls outside it.
class ShadowCasterTest : public SceneRendererTest
{
protected:
    void SetUp() override
    {
        SceneRendererTest::SetUp();
        // A PassLog replaces the fixture's renderer, so the casters it draws can be seen.
        m_renderer.Reset();
        m_log = std::make_unique<PassLog>(m_device.get());
        m_log->copies = &m_gpu->stretches;
        // The ground is 8 by 8 and flat at y = 0, and each box is 1 wide and 1 high.
        m_ground = MakePart(Aabb(Vector3(-4, 0, -4), Vector3(4, 0, 4)));
        m_near = MakePart(Aabb(Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f)));
        m_far = MakePart(Aabb(Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f)));
        m_unknown = MakePart(Aabb());
        m_farWorld = Matrix4::Translation(-3.0f, 0.0f, 0.0f);
        m_camera.SetFieldOfView(0.9f);
        m_camera.SetAspectRatio(1.0f);
        m_camera.SetNear(0.1f);
        m_camera.SetFar(10.0f);
        LookFrom(2.0f);
        // Light travels one unit toward +x for each unit down, so a point at height 1 throws its
        // shadow 1 unit toward +x. The near box's shadow covers x from -0.5 to 1.5 and the far
        // box's shadow, at -3, covers -3.5 to -1.5.
        m_sun.SetDirection(Vector3(1, -1, 0));
    }
    void TearDown() override
    {
        m_log.reset();
        SceneRendererTest::TearDown();
    }
    // The camera sits 2 above the ground over (x, 0, 0), looks straight down, and has +z as up.
    void LookFrom(float x)
    {
        m_camera.SetView(Matrix4::LookAt(Vector3(x, 2, 0), Vector3(x, 0, 0), Vector3(0, 0, 1)));
    }
    // One frame; the casters drawn, or none at all when the map was not drawn.
    std::vector<const GeometryPart*> Frame(bool withUnknown = false)
    {
        m_log->calls.clear();
        m_log->casters.clear();
        m_log->casterTargets.clear();
        m_log->copiesBeforeCasters.clear();
        // The camera, shadow light and material are given again each frame, since each frame's
        // reset drops them.
        m_log->SetCamera(&m_camera);
        m_log->AddShadowLight(&m_sun);
        m_log->SetMaterial(&m_material);
        // The mesh of unknown size shares the near box's world matrix.
        const std::pair<GeometryPart*, const Matrix4*> batches[] = {{m_ground, &Matrix4::kIdentity},
                                                                    {m_near, &m_nearWorld},
                                                                    {m_far, &m_farWorld},
                                                                    {m_unknown, &m_nearWorld}};
        for (const auto& [item, world] : batches)
        {
            if (item == m_unknown && !withUnknown)
                continue;
            m_log->SetWorldMatrix(world);
            m_log->AddBatch(item);
        }
        RenderAndResetBatches(*m_log, Aabb(Vector3(-4, 0, -4), Vector3(4, 1, 4)));
        return m_log->casters;
    }

    std::unique_ptr<PassLog> m_log;
    GeometryPart* m_ground = nullptr;
    GeometryPart* m_near = nullptr;
    GeometryPart* m_far = nullptr;
    GeometryPart* m_unknown = nullptr;
    Matrix4 m_nearWorld = Matrix4::kIdentity;
    Matrix4 m_farWorld;
    PerspectiveCamera m_camera;
    Material m_material{StringId(1)};
    DirectionalLight m_sun;
};

TEST_F(ShadowCasterTest, OnlyCastersWhoseShadowCanFallInViewAreDrawn)
{
    using Items = std::vector<const GeometryPart*>;
    // The near box is out of view but shadows it.
    m_log->TakeShadowPassTally();
    EXPECT_EQ(Frame(), (Items{m_ground, m_near}));
    ShadowPassTally tally = m_log->TakeShadowPassTally();
    EXPECT_EQ(tally.castersDrawn, 2u);
    // Three casters are offered, the ground and both boxes; the mesh of unknown size is left out
    // of this frame.
    EXPECT_EQ(tally.castersOffered, 3u);
    EXPECT_EQ(tally.cullingOff, 0u);
    // Looking over the far box's shadow instead, the near box's out of view.
    LookFrom(-2.0f);
    EXPECT_EQ(Frame(), (Items{m_ground, m_far}));
    // The reference draws every caster.
    LookFrom(2.0f);
    m_log->SetReferenceMode(true);
    EXPECT_EQ(Frame(), (Items{m_ground, m_near, m_far}));
    m_log->SetReferenceMode(false);
    // A mesh of unknown size may be anywhere and shadow anything.
    EXPECT_EQ(Frame(true), (Items{m_ground, m_near, m_far, m_unknown}));
    tally = m_log->TakeShadowPassTally();
    // These are the three frames since the last drain: the view from -2, the reference and the
    // frame with the unknown mesh.
    EXPECT_EQ(tally.passes, 3u);
    EXPECT_EQ(tally.cullingOff, 2u) << "the reference and the mesh of unknown size";
}

TEST_F(ShadowCasterTest, TheMapIsDrawnOnlyWhenWhatItShowsChanged)
{
    // After four frames the ground and the near box have been unchanged since the first frame, so
    // kSettleFrames - 4 more frames settle them. The far box moved in the third frame and settles
    // two frames later.
    const uint32_t settle = ShadowCasterCache::kSettleFrames;
    // The near box's shadow is in view, the far box's is not; the ground
    // and the near box start as dynamic casters (their states are new).
    struct Step
    {
        const char* what;
        std::function<void()> change;
        // The frames run after the change, all counted in one tally.
        uint32_t frames;
        // Over the step's frames: maps drawn, static maps drawn, the reason
        // of the drawn ones (unknown contents, light, casters changed,
        // casters settled), casters drawn into the static map and over it.
        uint32_t drawn;
        uint32_t staticDrawn;
        char why;
        uint32_t staticCasters;
        uint32_t dynamicCasters;
    } steps[] = {
        {"the first frame", [] {}, 1, 1, 1, 'u', 0, 2},
        {"nothing changed", [] {}, 1, 0, 0, '-', 0, 0},
        {"a caster whose shadow is out of view moved",
         [&] { m_farWorld = Matrix4::Translation(-3.5f, 0, 0); }, 1, 0, 0, '-', 0, 0},
        {"the view moved, the same casters count", [&] { LookFrom(2.2f); }, 1, 0, 0, '-', 0, 0},
        {"held still, the ground and the near box settle into the static map", [] {}, settle - 4, 1, 1, 's',
         2, 0},
        {"the far box settles two frames later: only it is drawn, over the static map", [] {}, 2, 1, 1, 's',
         1, 0},
        {"a static caster moved: the static map is drawn without it, it over a copy",
         [&] { m_nearWorld = Matrix4::Translation(0.1f, 0, 0); }, 1, 1, 1, 'c', 2, 1},
        {"it moves on: only it is drawn, over the copy",
         [&] { m_nearWorld = Matrix4::Translation(0.2f, 0, 0); }, 1, 1, 0, 'c', 0, 1},
        {"it stopped: having left the static map, it stays out of it, and nothing is drawn", [] {},
         settle + 2, 0, 0, '-', 0, 0},
        {"a static caster's vertices were written: it leaves the static map too",
         [&] { m_device->GetGeometryGroup()->UploadVertices(*m_far->GetGeometry()->GetVertexData()); }, 1, 1,
         1, 'c', 1, 1},
        {"held still again: nothing is drawn", [] {}, settle + 2, 0, 0, '-', 0, 0},
        {"the light turned: every caster straight into the shadow map, no static map",
         [&] { m_sun.SetDirection(Vector3(1, -1.1f, 0)); }, 1, 1, 0, 'l', 0, 0},
        {"it turns on: again straight into the shadow map", [&] { m_sun.SetDirection(Vector3(1, -1.2f, 0)); },
         1, 1, 0, 'l', 0, 0},
        {"it holds still: the static map is drawn again", [] {}, 1, 1, 1, 'u', 1, 1},
        {"the shadow level changed", [&] { m_log->SetShadowLevel(2); }, 1, 1, 1, 'u', 1, 1},
        {"the reference draws every caster whole", [&] { m_log->SetReferenceMode(true); }, 1, 1, 0, 'u', 0,
         0},
        {"and its map is not taken as ours; the static map still holds",
         [&] { m_log->SetReferenceMode(false); }, 1, 1, 0, 'u', 0, 1},
        {"shadows off: cleared, no shadow camera", [&] { m_log->SetShadowsEnabled(false); }, 1, 1, 0, 'u', 0,
         0},
        {"shadows still off", [] {}, 1, 0, 0, '-', 0, 0},
        {"shadows on: the static map still holds", [&] { m_log->SetShadowsEnabled(true); }, 1, 1, 0, 'u', 0,
         1},
    };
    m_log->TakeShadowPassTally();
    for (const Step& step : steps)
    {
        step.change();
        for (uint32_t frame = 0; frame < step.frames; ++frame)
            Frame();
        const ShadowPassTally tally = m_log->TakeShadowPassTally();
        EXPECT_EQ(tally.passes, step.frames) << step.what;
        EXPECT_EQ(tally.drawn, step.drawn) << step.what;
        EXPECT_EQ(tally.staticDrawn, step.staticDrawn) << step.what;
        // When one step holds several reasons, the letter is picked in this order: unknown
        // contents, light, casters changed, settled. '-' means none.
        const char why = tally.contentsUnknown != 0u  ? 'u'
                         : tally.lightMoved != 0u     ? 'l'
                         : tally.castersChanged != 0u ? 'c'
                         : tally.castersSettled != 0u ? 's'
                                                      : '-';
        EXPECT_EQ(why, step.why) << step.what;
        EXPECT_EQ(tally.staticCastersDrawn, step.staticCasters) << step.what;
        EXPECT_EQ(tally.dynamicCastersDrawn, step.dynamicCasters) << step.what;
    }
}

TEST_F(ShadowCasterTest, TheDynamicCastersAreDrawnOverACopyOfTheStaticMap)
{
    using Items = std::vector<const GeometryPart*>;
    // These frames are enough for every caster to settle into the static map.
    for (uint32_t frame = 0; frame < ShadowCasterCache::kSettleFrames; ++frame)
        Frame();
    m_nearWorld = Matrix4::Translation(0.1f, 0, 0);
    m_gpu->stretches.clear();
    // The ground and the far box go into the static map, and the moved near box goes over the
    // copy.
    EXPECT_EQ(Frame(), (Items{m_ground, m_far, m_near})) << "the static map, then the moving box";
    ASSERT_EQ(m_gpu->stretches.size(), 1u);
    const RenderTargetSurfaces* from = m_log->GetStaticShadowMapTarget()->GetSurfaces();
    const RenderTargetSurfaces* to = m_log->GetShadowMapTarget()->GetSurfaces();
    EXPECT_EQ(m_gpu->stretches[0].first, from->drawSurface);
    EXPECT_EQ(m_gpu->stretches[0].second, to->drawSurface);
    // The static casters went into the static map, the moving box into the
    // shadow map after the copy.
    EXPECT_EQ(m_log->casterTargets, (std::vector<const RenderTarget*>{m_log->GetStaticShadowMapTarget().Get(),
                                                                      m_log->GetShadowMapTarget().Get()}));
    // The copy count is 0 before the static casters and 1 before the moving box, so the copy comes
    // between the two draws.
    EXPECT_EQ(m_log->copiesBeforeCasters, (std::vector<size_t>{0, 1}));

    // A copy that fails leaves the map to be drawn whole.
    m_gpu->stretchResult = Platform::kGpuInvalidCall;
    m_nearWorld = Matrix4::Translation(0.2f, 0, 0);
    // With the copy failing, the casters are drawn straight into the shadow map: the ground and
    // the moved near box. The far box is left out because its shadow is out of view.
    EXPECT_EQ(Frame(), (Items{m_ground, m_near}));
    EXPECT_EQ(m_log->casterTargets, (std::vector<const RenderTarget*>{m_log->GetShadowMapTarget().Get()}));
    m_gpu->stretchResult = Platform::kGpuOk;
    // Copies succeed again and the static map still holds, so only the moving box is drawn, over a
    // fresh copy.
    EXPECT_EQ(Frame(), (Items{m_near})) << "the next frame copies again";
}

} // namespace
