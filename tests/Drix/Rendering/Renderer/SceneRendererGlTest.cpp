// The scene renderer over OpenGL: a lit box on a ground quad under one
// directional light, drawn at each shadow level with and without the post
// effects, checked by pixels.

#include "Rendering/Renderer/SceneRenderer.h"

#include "Core/FatalError.h"
#include "Math/Vector4.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Parameters/AmbientLight.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/PostEffects/PostEffectChain.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/ShadowCasterCache.h"
#include "Rendering/StaticBufferPool.h"
#include "Rendering/TextureTable.h"
#include "Resources/UniqueId.h"

#include "../RenderTestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

std::string s_fatal;
int RecordFatal(int32_t code, const char* message)
{
    // Stores the code and message joined by one space, so code 3 with message "x" gives "3 x".
    // Each test checks the string is still empty at its end, and SetUp prints it when no device
    // can be made.
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// Width and height in pixels of the device and of every target the tests create. PixelOf maps into
// this square, and Read buffers are indexed as (y * kSize + x) * 4 floats.
constexpr uint32_t kSize = 256;

// Quads given by four corners and a normal; two triangles each.
GeometryRef MakeMesh(GeometryGroup* group, const std::vector<std::array<Vector3, 4>>& quads,
                     const std::vector<Vector3>& normals)
{
    // Four vertices per quad, so the one-quad ground has 4 vertices and the five-quad box has 20.
    // The index part is sized at two per quad, one for each triangle, and the loop below writes
    // six indices per quad.
    const uint32_t vertexCount = static_cast<uint32_t>(quads.size() * 4);
    // The bounds are fixed at x and z from -4 to 4 and y from 0 to 1 whatever quads are passed;
    // that box holds both the ground and the box meshes.
    GeometryRef geometry = group->CreateGeometry(StringId(NewUniqueId()), vertexCount, 0x0F, kBufferStatic,
                                                 true, Aabb(Vector3(-4, 0, -4), Vector3(4, 1, 4)));
    VertexData* vertices = geometry->GetVertexData();
    GeometryPart* part =
        geometry->CreateIndexData(static_cast<uint32_t>(quads.size() * 2), kBufferStatic, true);
    uint16_t* indices = part->GetIndexData()->GetIndices();
    // Both texture coordinate sets get the same corner values, in the order the quad corners are
    // given.
    const TexCoord corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t q = 0; q < quads.size(); ++q)
    {
        for (size_t i = 0; i < 4; ++i)
        {
            vertices->GetPositions()[q * 4 + i] = quads[q][i];
            // All four corners share the face normal, so each quad is lit flat.
            vertices->GetNormals()[q * 4 + i] = normals[q];
            vertices->GetTexCoords(0)[q * 4 + i] = corners[i];
            vertices->GetTexCoords(1)[q * 4 + i] = corners[i];
        }
        // Indices are 16-bit, so a mesh stays within 65536 vertices. For quad q = 2, base is 8 and
        // the indices are 8, 9, 10, 8, 10, 11.
        const uint16_t base = static_cast<uint16_t>(q * 4);
        // Splits the quad along its 0–2 diagonal into triangles (0,1,2) and (0,2,3).
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (size_t i = 0; i < 6; ++i)
            indices[q * 6 + i] = static_cast<uint16_t>(base + order[i]);
    }
    // Uploads only after every vertex and index is written, so the GPU copy holds the filled data.
    group->UploadVertices(*vertices);
    group->UploadIndices(*part->GetIndexData());
    return geometry;
}

// Each test gets a new kSize-square device, the ground and box meshes, a camera, a material and
// one directional and one ambient light. TearDown releases them in reverse order.
class SceneRendererGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler goes in first so a failure while the device is created is recorded, and the
        // ASSERT below can report it.
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "scene renderer test";
        settings.width = kSize;
        settings.height = kSize;
        m_owner = CreateRenderDevice(settings);
        // An ASSERT in SetUp ends the test before the body runs when no device exists.
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        GeometryGroup* group = m_device->GetGeometryGroup();
        // Half the ground's side: the quad spans -4 to 4 in x and z at y = 0, which matches the
        // bounds given to MakeMesh and the tests.
        const float g = 4.0f;
        m_ground =
            MakeMesh(group, {{Vector3(-g, 0, g), Vector3(g, 0, g), Vector3(g, 0, -g), Vector3(-g, 0, -g)}},
                     {Vector3(0, 1, 0)});
        // A unit box standing on the ground at the origin.
        const float h = 0.5f;
        // The faces are top, +z, -z, +x and -x. The box has no bottom face because it rests on the
        // ground. The normals follow the same order as the quads.
        m_box = MakeMesh(
            group,
            {{Vector3(-h, 1, h), Vector3(h, 1, h), Vector3(h, 1, -h), Vector3(-h, 1, -h)},
             {Vector3(-h, 0, h), Vector3(h, 0, h), Vector3(h, 1, h), Vector3(-h, 1, h)},
             {Vector3(h, 0, -h), Vector3(-h, 0, -h), Vector3(-h, 1, -h), Vector3(h, 1, -h)},
             {Vector3(h, 0, h), Vector3(h, 0, -h), Vector3(h, 1, -h), Vector3(h, 1, h)},
             {Vector3(-h, 0, -h), Vector3(-h, 0, h), Vector3(-h, 1, h), Vector3(-h, 1, -h)}},
            {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(-1, 0, 0)});
        m_camera.SetFieldOfView(0.9f);
        // The targets are square, so the aspect ratio is 1.
        m_camera.SetAspectRatio(1.0f);
        m_camera.SetNear(0.5f);
        m_camera.SetFar(50.0f);
        // The camera sits above the scene on the +z side and looks at the origin. So the box's +z
        // face and top face are visible and its -z face is not.
        m_camera.SetView(Matrix4::LookAt(Vector3(0, 7, 7), Vector3(0, 0, 0), Vector3(0, 1, 0)));
        m_material.SetCullMode(1); // both sides
        // The light comes from the left (-x) and above.
        m_sun.SetDirection(Vector3(1, -1, 0));
        // The light travels along (1,-1,0), so it drops one unit for each unit in +x. The box's
        // top edge at x = 0.5, height 1, casts shadow out to x = 1.5 over z from -0.5 to 0.5.
        m_sun.SetColour(Vector3(1, 1, 1));
        // This ambient level is the 0.2 the tests expect on the box's +z face. That face's normal
        // (0,0,1) is at right angles to the light, so it gets no direct light.
        m_ambient.SetColour(Vector3(0.2f, 0.2f, 0.2f));
    }
    void TearDown() override
    {
        // The device goes before the buffer pool and managers it was built on. The old handler is
        // restored last so failures during teardown are still recorded.
        m_owner.Reset();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // Each AddBatch uses the world matrix set before it: the ground under identity, the box under
    // m_boxWorld. Callers may set another matrix and add more batches after this. The ambient
    // light is added as a plain light and the sun as the shadow-casting light.
    void Submit(SceneRenderer& renderer)
    {
        renderer.SetCamera(&m_camera);
        renderer.SetWorldMatrix(&Matrix4::kIdentity);
        renderer.AddLight(&m_ambient);
        renderer.AddShadowLight(&m_sun);
        renderer.SetMaterial(&m_material);
        renderer.AddBatch(m_ground->GetParts()[0].Get());
        renderer.SetWorldMatrix(&m_boxWorld);
        renderer.AddBatch(m_box->GetParts()[0].Get());
    }

    // The pixel a world point lands on.
    std::pair<uint32_t, uint32_t> PixelOf(const Vector3& world)
    {
        // Points are row vectors multiplied by view then projection. Row 3 carries the translation
        // because w is 1. After the divide by w, x and y in [-1,1] map to pixels with y flipped so
        // row 0 is the top. For example, NDC (0,0) lands on (128,128).
        Matrix4 viewProjection;
        Matrix4::Multiply(viewProjection, m_camera.GetView(), m_camera.GetProjection(*m_device));
        const Vector4 p(world.x, world.y, world.z, 1.0f);
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = p.x * viewProjection(0, c) + p.y * viewProjection(1, c) + p.z * viewProjection(2, c) +
                      viewProjection(3, c);
        const float x = clip[0] / clip[3];
        const float y = clip[1] / clip[3];
        return {static_cast<uint32_t>((x + 1.0f) * 0.5f * kSize),
                static_cast<uint32_t>((1.0f - y) * 0.5f * kSize)};
    }

    // Mean of the red, green and blue floats at the pixel a world point lands on; alpha is
    // ignored.
    float Brightness(const std::vector<float>& pixels, const Vector3& world)
    {
        const auto [x, y] = PixelOf(world);
        const float* p = &pixels[(y * kSize + x) * 4];
        return (p[0] + p[1] + p[2]) / 3.0f;
    }

    // Reads level 0 of the target's texture as four floats per pixel. It uses EXPECT, not ASSERT,
    // so a failed read lets the test go on with whatever the vector holds.
    std::vector<float> Read(const RenderTargetRef& target)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        return pixels;
    }

    // Builds a 4×4 opaque TGA of 128 grey in memory and loads it into a new texture under name.
    TextureRef MakeGrey(const char* name)
    {
        TextureTable* table = m_device->GetTextureTable();
        TextureRef texture = table->AddTexture(StringId(name), 4, 4);
        Vector<uint8_t> file;
        for (uint8_t byte :
             TestImages::MakeTga(std::vector<TestImages::Rgba>(16, {128, 128, 128, 255}), 4, 4))
            file.PushBack(byte);
        table->CreateFromFileInMemory(texture, file);
        return texture;
    }

    // Set in SetUp and restored in TearDown.
    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    // Borrowed from m_owner and valid only while m_owner holds the device.
    RenderDevice* m_device = nullptr;
    GeometryRef m_ground;
    GeometryRef m_box;
    // Identity keeps the first box at the origin, where the shadow checks expect it.
    Matrix4 m_boxWorld = Matrix4::kIdentity;
    // Placement of a second copy of the box, used by the last two tests.
    Matrix4 m_walkerWorld = Matrix4::kIdentity;
    PerspectiveCamera m_camera;
    Material m_material{StringId("grey")};
    DirectionalLight m_sun;
    AmbientLight m_ambient;
};

// Renders three shadow levels, each plain and through the post chain, which gives six images. Each
// image is read back, written out and checked at fixed world points.
TEST_F(SceneRendererGlTest, ShadowFallsAwayFromTheLightAtEveryLevelWithAndWithoutPostEffects)
{
    OwnerPtr<SceneRenderer> renderer = CreateSceneRenderer(m_device);
    OwnerPtr<PostEffectChain> post = CreatePostEffectChain(m_device);
    TextureRef grey = MakeGrey("grey");
    post->SetTextures(grey.Get(), grey.Get());
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    // Both targets match the device size, so PixelOf coordinates apply to what Read returns.
    RenderTargetRef scene = pool->Create(StringId("Scene"), kSize, kSize, kTextureA8R8G8B8, 0, 1);
    RenderTargetRef screen = pool->Create(StringId("Screen"), kSize, kSize, kTextureA8R8G8B8, 0, 1);
    const Aabb bounds(Vector3(-4, 0, -4), Vector3(4, 1, 4));

    for (uint32_t level = 0; level < 3; ++level)
    {
        for (bool withPost : {false, true})
        {
            const std::string name =
                "scene_renderer_shadow" + std::to_string(level) + (withPost ? "_post" : "_plain");
            SCOPED_TRACE(name);
            // The level is set before each frame's submission, so the frame after it is drawn at
            // that level.
            renderer->SetShadowLevel(level);
            m_device->BeginRenderTarget(scene.Get());
            m_device->Clear(Colour(0.1f, 0.1f, 0.3f, 1.0f), 3);
            // The scene is submitted again every pass before rendering.
            Submit(*renderer);
            TextureRef depth = RenderAndResetBatches(*renderer, bounds);
            m_device->EndRenderTarget();
            // shown switches to the post-processed screen target only when withPost is set, so the
            // checks below read whichever image was produced last.
            RenderTargetRef shown = scene;
            if (withPost)
            {
                m_device->BeginRenderTarget(screen.Get());
                post->Render(scene->GetTexture().Get(), 0.5f, 0.9f, 0.0f, Vector3(0.5f, 0.5f, 0.5f),
                             Vector3(0.5f, 0.5f, 0.5f));
                m_device->EndRenderTarget();
                shown = screen;
            }
            const std::vector<float> pixels = Read(shown);
            WriteRenderTestImage(name, pixels, kSize, kSize);

            // Ground beside the box: on the light's side (-x) lit, on the far
            // side (+x) in the box's shadow when shadows are drawn.
            const float lit = Brightness(pixels, Vector3(-1.2f, 0.0f, 0.0f));
            const float away = Brightness(pixels, Vector3(1.2f, 0.0f, 0.0f));
            // (1.2, 0, 0) lies inside the shadow, which reaches x = 1.5. (2.5, 0, 2.5) is also on
            // the +x side but outside it, so it should match the lit ground.
            const float farGround = Brightness(pixels, Vector3(2.5f, 0.0f, 2.5f));
            // At level 0 the two sides must match within 0.05. At other levels the far side must
            // be at least 0.15 darker.
            if (level == 0)
                EXPECT_NEAR(away, lit, 0.05f) << "no shadow at level 0";
            else
                EXPECT_LT(away, lit - 0.15f) << "the shadow lies on the far side of the box";
            EXPECT_NEAR(farGround, lit, 0.05f) << "ground outside the shadow is lit";
            EXPECT_GT(lit, 0.3f);
            // The box's top faces the light; its front (+z) is lit by the ambient light only.
            EXPECT_GT(Brightness(pixels, Vector3(0.0f, 1.0f, 0.0f)), 0.8f);
            EXPECT_NEAR(Brightness(pixels, Vector3(0.0f, 0.5f, 0.5f)), 0.2f, 0.05f);

            // The depth texture holds the box nearer than the ground, 1 where nothing was drawn.
            ASSERT_TRUE(depth.IsValid());
            std::vector<float> depths;
            m_device->GetGpuDevice()->ReadSurface(depth->GetGpuTexture()->GetSurfaceLevel(0), depths);
            // The box top at height 1 is nearer the camera than the ground at (-2.5,0,0), so its
            // depth must be smaller. Depth is read from the first float of each pixel.
            const auto [bx, by] = PixelOf(Vector3(0.0f, 1.0f, 0.0f));
            const auto [gx, gy] = PixelOf(Vector3(-2.5f, 0.0f, 0.0f));
            EXPECT_LT(depths[(by * kSize + bx) * 4], depths[(gy * kSize + gx) * 4]);
            // The test takes pixel 0, the top-left corner, as one that no geometry covers, so it
            // keeps the cleared depth of 1.
            EXPECT_NEAR(depths[0], 1.0f, 1e-4f);
        }
    }
    // Targets go back to the pool before the final check, which fails the test if any fatal error
    // came up during the loop.
    pool->Release(scene.Get());
    pool->Release(screen.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

// A scene target that keeps its depth in a texture is drawn without the
// depth pre-pass: the lit pass lays the depth down and the depth values are
// copied from it. Image and depth values are those of the pre-pass.
TEST_F(SceneRendererGlTest, ATargetWithADepthTextureGivesThePrePassImageAndDepthValues)
{
    OwnerPtr<SceneRenderer> renderer = CreateSceneRenderer(m_device);
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    RenderTargetRef withPrePass =
        pool->Create(StringId("Surface"), kSize, kSize, kTextureA8R8G8B8, 0, kOwnDepthStencil);
    RenderTargetRef withTexture =
        pool->Create(StringId("Texture"), kSize, kSize, kTextureA8R8G8B8, 0, kDepthAsTexture);
    // Only the kDepthAsTexture target has its own depth texture; the kOwnDepthStencil target has
    // none.
    ASSERT_TRUE(withTexture->GetDepthTexture().IsValid());
    EXPECT_FALSE(withPrePass->GetDepthTexture().IsValid());
    const Aabb bounds(Vector3(-4, 0, -4), Vector3(4, 1, 4));
    // A second box in front of the first hides part of it.
    m_walkerWorld = Matrix4::Translation(-0.25f, 0.0f, 0.75f);
    // Draws the full scene plus the second box into target. It reads the returned depth texture
    // into depths after the target ends, and returns the colour image.
    const auto draw = [&](const RenderTargetRef& target, std::vector<float>& depths)
    {
        m_device->BeginRenderTarget(target.Get());
        m_device->Clear(Colour(0.1f, 0.1f, 0.3f, 1.0f), 3);
        Submit(*renderer);
        renderer->SetWorldMatrix(&m_walkerWorld);
        renderer->AddBatch(m_box->GetParts()[0].Get());
        TextureRef depth = RenderAndResetBatches(*renderer, bounds);
        EXPECT_EQ(m_device->GetCurrentTarget(), target.Get()) << "the target stays current for the particles";
        m_device->EndRenderTarget();
        m_device->GetGpuDevice()->ReadSurface(depth->GetGpuTexture()->GetSurfaceLevel(0), depths);
        return Read(target);
    };

    for (uint32_t level : {0u, 1u})
    {
        SCOPED_TRACE("shadow level " + std::to_string(level));
        renderer->SetShadowLevel(level);
        std::vector<float> prePassDepths, textureDepths;
        const std::vector<float> prePass = draw(withPrePass, prePassDepths);
        // An empty frame between: the depth values read next were written by that draw.
        m_device->BeginRenderTarget(withPrePass.Get());
        RenderAndResetBatches(*renderer, bounds);
        m_device->EndRenderTarget();
        const std::vector<float> texture = draw(withTexture, textureDepths);
        WriteRenderTestImage("scene_renderer_depth_texture" + std::to_string(level), texture, kSize, kSize);
        ASSERT_EQ(prePass.size(), texture.size());
        size_t differing = 0;
        // Counts the colour floats that differ by more than 1e-6. Any such float fails the test,
        // so the two paths must give the same image.
        for (size_t i = 0; i < prePass.size(); ++i)
            differing += std::fabs(prePass[i] - texture[i]) > 1e-6f ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        ASSERT_EQ(prePassDepths.size(), textureDepths.size());
        float largest = 0.0f;
        // Steps by four, so only the first float of each pixel, the depth, is compared.
        for (size_t i = 0; i < prePassDepths.size(); i += 4)
            largest = std::fmax(largest, std::fabs(prePassDepths[i] - textureDepths[i]));
        EXPECT_LT(largest, 1e-5f) << "the copied depth values are the pre-pass's";
        const auto [bx, by] = PixelOf(Vector3(0.0f, 1.0f, 0.0f));
        const auto [gx, gy] = PixelOf(Vector3(-2.5f, 0.0f, 0.0f));
        EXPECT_LT(textureDepths[(by * kSize + bx) * 4], textureDepths[(gy * kSize + gx) * 4]);
        EXPECT_EQ(textureDepths[0], 1.0f) << "1 where nothing was drawn";
    }
    pool->Release(withPrePass.Get());
    pool->Release(withTexture.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

// The scene renderer without the static casters' map: every changed frame
// draws all casters into the shadow map.
class WholeShadowMapRenderer : public SceneRenderer
{
public:
    using SceneRenderer::SceneRenderer;
    // The inherited constructors let MakeOwned pass the device straight through.
    RenderTargetRef GetStaticShadowMapTarget() override { return RenderTargetRef(); }
};

TEST_F(SceneRendererGlTest, TheStaticMapAndItsDynamicCastersGiveTheImageOfTheWholeMap)
{
    OwnerPtr<SceneRenderer> cached = CreateSceneRenderer(m_device);
    // Both renderers draw into the same scene target in turn, so their images can be compared
    // float by float each frame.
    OwnerPtr<SceneRenderer> whole = MakeOwned<WholeShadowMapRenderer>(m_device);
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    RenderTargetRef scene = pool->Create(StringId("Scene"), kSize, kSize, kTextureA8R8G8B8, 0, 1);
    const Aabb bounds(Vector3(-4, 0, -4), Vector3(4, 1, 4));
    const auto draw = [&](SceneRenderer& renderer)
    {
        m_device->BeginRenderTarget(scene.Get());
        m_device->Clear(Colour(0.1f, 0.1f, 0.3f, 1.0f), 3);
        Submit(renderer);
        // A second box, in front of the first, walks to the right and stops.
        renderer.SetWorldMatrix(&m_walkerWorld);
        renderer.AddBatch(m_box->GetParts()[0].Get());
        RenderAndResetBatches(renderer, bounds);
        m_device->EndRenderTarget();
        return Read(scene);
    };

    const uint32_t walking = 5;
    // Five walking frames, then kSettleFrames still frames, then two more.
    const uint32_t frames = walking + ShadowCasterCache::kSettleFrames + 2;
    // The tally is taken here and discarded, so the tally read after the loop covers only these
    // frames.
    cached->TakeShadowPassTally();
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Frames 0 to 4 move the walker from x = -1.25 in steps of 0.25 to -0.25. From frame 5 on,
        // it stays at x = 0, z = 2.
        const float x = -1.25f + 0.25f * static_cast<float>(frame < walking ? frame : walking);
        m_walkerWorld = Matrix4::Translation(x, 0.0f, 2.0f);
        const std::vector<float> withCache = draw(*cached);
        const std::vector<float> withoutCache = draw(*whole);
        ASSERT_EQ(withCache.size(), withoutCache.size());
        size_t differing = 0;
        for (size_t i = 0; i < withCache.size(); ++i)
            differing += std::fabs(withCache[i] - withoutCache[i]) > 1e-6f ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        // Both boxes cast their shadows to the right, away from the light.
        EXPECT_LT(Brightness(withCache, Vector3(1.2f, 0, 0)),
                  Brightness(withCache, Vector3(-1.2f, 0, 0)) - 0.15f);
        // The walker's own shadow: 1.2 to its right must be at least 0.15 darker than 1.2 to its
        // left.
        EXPECT_LT(Brightness(withCache, Vector3(x + 1.2f, 0, 2.0f)),
                  Brightness(withCache, Vector3(x - 1.2f, 0, 2.0f)) - 0.15f);
        if (frame == 2 || frame + 1 == frames)
            WriteRenderTestImage("scene_renderer_static_shadows_frame" + std::to_string(frame), withCache,
                                 kSize, kSize);
    }
    // The cache was used: the static map was drawn on the first frame, when
    // the still casters settled and when the walker settled; the walker was
    // drawn over its copy while it walked.
    const ShadowPassTally tally = cached->TakeShadowPassTally();
    EXPECT_EQ(tally.staticDrawn, 3u);
    EXPECT_EQ(tally.castersSettled, 2u);
    // The walker moves on each of frames 0 to 4, so at least five dynamic draws are expected.
    EXPECT_GE(tally.dynamicCastersDrawn, walking);

    // The light turns for two frames, then holds: the same images again,
    // the static map drawn once more when it holds.
    for (uint32_t frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE("light frame " + std::to_string(frame));
        if (frame < 2)
            m_sun.SetDirection(Vector3(1.0f, -1.0f - 0.1f * static_cast<float>(frame + 1), 0.1f));
        const std::vector<float> withCache = draw(*cached);
        const std::vector<float> withoutCache = draw(*whole);
        size_t differing = 0;
        for (size_t i = 0; i < withCache.size(); ++i)
            differing += std::fabs(withCache[i] - withoutCache[i]) > 1e-6f ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
    // Counts only the three light frames, since the tally was taken just before them.
    const ShadowPassTally turning = cached->TakeShadowPassTally();
    EXPECT_EQ(turning.lightMoved, 2u);
    EXPECT_EQ(turning.staticDrawn, 1u);
    pool->Release(scene.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

} // namespace
