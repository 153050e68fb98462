// The particle renderer over OpenGL: soft particles fade against the scene
// depth, and reduced-size particles are hidden behind scene geometry by the
// reduced depth copy. Each case keeps its picture in the build folder.

#include "Particles/ParticleLibrary.h"
#include "Particles/ParticleQualityLevel.h"
#include "Particles/ParticleRendererImpl.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/StaticBufferPool.h"

#include "Core/FatalError.h"
#include "Drix/Rendering/RenderTestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Width and height of the window and of the scene and depth targets, so the pixel coordinates read
// below run from 0 to 63.
constexpr uint32_t kSize = 64;

// The wall: world positions through c0-c3; its colour, or with c0.w = 0 its
// post-projection depth, as the scene's depth pass writes it.
const char* const kWallVertexShader = R"(
layout(location = DRIX_POSITION) in vec3 inPosition;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    gl_Position = DrixOutputPosition(vec4(dot(p, drix_VS[0]), dot(p, drix_VS[1]), dot(p, drix_VS[2]), dot(p, drix_VS[3])));
}
)";
const char* const kWallPixelShader = R"(
void main() { DrixOutputColour(drix_PS[0].w > 0.0 ? drix_PS[0] : vec4(gl_FragCoord.z)); }
)";

std::string s_fatal;
// Records the code and message of a fatal error in s_fatal; the tests end by expecting it empty.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// Particles of one colour, any number, as a buffer hands them to the renderer.
struct Particles
{
    // Parallel arrays, one entry per particle; Data hands out pointers into them, so an Add after
    // Data can leave those pointers invalid.
    std::vector<float> x, y, z, size, rotation;
    std::vector<uint32_t> colour;

    void Add(float px, float py, float pz, float s, uint32_t c)
    {
        x.push_back(px);
        y.push_back(py);
        z.push_back(pz);
        size.push_back(s);
        rotation.push_back(0.0f);
        colour.push_back(c);
    }
    ParticleDrawData Data() const
    {
        ParticleDrawData data;
        data.positionX = x.data();
        data.positionY = y.data();
        data.positionZ = z.data();
        data.packedColours = colour.data();
        data.currentSize = size.data();
        data.rotation = rotation.data();
        data.count = static_cast<uint32_t>(x.size());
        return data;
    }
};

// Adapts a lambda to a render job so each test writes its draw calls inline.
class FunctionJob final : public ParticleRenderJob
{
public:
    explicit FunctionJob(std::function<void(ParticleRendererInterface&)> run) : m_run(std::move(run)) {}
    void Run(ParticleRendererInterface& renderer) override { m_run(renderer); }

private:
    std::function<void(ParticleRendererInterface&)> m_run;
};

SharedPtr<ParticleRenderJob> Job(std::function<void(ParticleRendererInterface&)> run)
{
    return SharedPtr<ParticleRenderJob>(new FunctionJob(std::move(run)));
}

class ParticleRendererGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the device is created, so a failure to create it shows up in the
        // assertion message below.
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "particle renderer test";
        settings.width = kSize;
        settings.height = kSize;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        InitialiseParticleLibrary(*m_device);
        ASSERT_NE(GetPlainParticleShaders().vertexShader, nullptr);
        ASSERT_NE(GetSoftParticleShaders().pixelShader, nullptr);
        // The attribute mask 0x01 matches the wall geometry and the attributes set in DrawWall.
        m_wallShaders = CreateShaderProgramUnchecked(*m_device, kWallVertexShader, kWallPixelShader, 0x01);
        ASSERT_NE(m_wallShaders.pixelShader, nullptr);

        // Left-handed, looking down +z from the origin, 90 degrees.
        m_camera.SetFieldOfView(1.5707963f);
        m_camera.SetAspectRatio(1.0f);
        m_camera.SetNear(1.0f);
        m_camera.SetFar(100.0f);

        RenderTargetPool* pool = m_device->GetRenderTargetPool();
        // The colour target the particles are drawn into, and an R32F target for the scene depth
        // that the renderer is given.
        m_scene = pool->Create(MakeStringId("ParticleScene"), kSize, kSize, kTextureA8R8G8B8, 0, 1);
        m_depth = pool->Create(MakeStringId("ParticleSceneDepth"), kSize, kSize, kTextureR32F, 0, 1);
        // The particle texture: plain white.
        m_white = pool->Create(MakeStringId("ParticleWhite"), 4, 4, kTextureA8R8G8B8, 0, 0);
        m_white->Begin(m_device);
        m_device->Clear(Colour(1, 1, 1, 1), Platform::kGpuClearTarget);
        m_white->End(m_device);
        MakeWall();
    }

    void TearDown() override
    {
        // m_device is still null if SetUp stopped at the device assertion; then only the owner,
        // the managers, the handler and the quality level are undone.
        if (m_device != nullptr)
        {
            // The renderer goes first, before the library and the device are shut down.
            m_renderer.Reset();
            ReleaseShaderProgram(*m_device, m_wallShaders);
            m_device->GetRenderTargetPool()->Release(m_scene.Get());
            m_device->GetRenderTargetPool()->Release(m_depth.Get());
            m_device->GetRenderTargetPool()->Release(m_white.Get());
            m_wall = GeometryRef();
            ShutDownParticleLibrary(*m_device);
        }
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
        // Puts the quality level back to 0 for the next test, since the tests set it themselves.
        SetParticleQualityLevel(0);
    }

    // A wall over the right half of the picture, 10 units in front of the camera.
    void MakeWall()
    {
        GeometryGroup* group = m_device->GetGeometryGroup();
        m_wall = group->CreateGeometry(MakeStringId("ParticleWall"), 4, 0x01, kBufferStatic, true, Aabb());
        const Vector3 corners[4] = {{0, 12, 10}, {12, 12, 10}, {12, -12, 10}, {0, -12, 10}};
        for (int i = 0; i < 4; ++i)
            m_wall->GetVertexData()->GetPositions()[i] = corners[i];
        GeometryPart* part = m_wall->CreateIndexData(2, kBufferStatic, true);
        // Two triangles over the four corners, both sharing corners 0 and 2.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        std::copy(indices, indices + 6, part->GetIndexData()->GetIndices());
        group->UploadVertices(*m_wall->GetVertexData());
        group->UploadIndices(*part->GetIndexData());
    }

    // The scene: a grey wall on a black background, and its depth texture
    // (1 where nothing was drawn), as the scene renderer leaves them.
    void DrawScene()
    {
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        // Alpha 0 makes the wall shader write fragment depth instead of a colour; the depth target
        // is cleared with 1 in its first channel.
        const float depth[4] = {0, 0, 0, 0};
        DrawWall(m_depth.Get(), Colour(1, 0, 0, 0), depth);
        // The scene comes second, cleared to opaque black, with the wall in grey at 0.5.
        DrawWall(m_scene.Get(), Colour(0, 0, 0, 1), grey);
    }

    void DrawWall(PooledRenderTarget* target, const Colour& clear, const float colour[4])
    {
        target->Begin(m_device);
        m_device->Clear(clear, Platform::kGpuClearTarget | Platform::kGpuClearDepth);
        m_device->SetRenderStateWord(RenderWord::Make(kBlendOpaque, 1, 0, kDepthDefault, 0));
        m_device->SetShaderProgram(m_wallShaders);
        m_device->SetVertexAttributes(0x01);
        Matrix4 viewProjection;
        Matrix4::Multiply(viewProjection, m_camera.GetView(), m_camera.GetProjection(*m_device));
        m_device->SetVertexShaderMatrix(0, viewProjection);
        m_device->SetPixelShaderVector(0, colour);
        m_device->DrawGeometryPart(m_wall->GetParts()[0].Get());
        target->End(m_device);
    }

    void MakeRenderer()
    {
        m_renderer =
            OwnerPtr<ParticleRendererImpl>(new ParticleRendererImpl(m_device, m_device->GetGeometryGroup()));
    }

    std::vector<float> Read(const std::string& image)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      m_scene->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        WriteRenderTestImage(image, pixels, kSize, kSize);
        return pixels;
    }

    static float At(const std::vector<float>& pixels, uint32_t x, uint32_t y, int channel)
    {
        // Four floats per pixel, with rows of kSize pixels one after another.
        return pixels[(y * kSize + x) * 4 + channel];
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    ShaderProgram m_wallShaders;
    PerspectiveCamera m_camera;
    RenderTargetRef m_scene;
    RenderTargetRef m_depth;
    RenderTargetRef m_white;
    GeometryRef m_wall;
    OwnerPtr<ParticleRendererImpl> m_renderer;
};

TEST_F(ParticleRendererGlTest, SoftParticleFadesWhereTheSceneIsCloseBehindIt)
{
    // This test uses level 2; levels 0 and 1 give the reduced-size colour targets checked in the
    // next test.
    SetParticleQualityLevel(2);
    MakeRenderer();
    DrawScene();
    // A red particle just in front of the wall: over the wall it is 0.2 units
    // from the surface, beside it the scene is at the far plane.
    Particles particles;
    // At depth 9.8 the visible half-width is 9.8, so the 12-unit particle spans about pixels 12 to
    // 52 across the middle row: pixel 20 is off the wall and pixel 44 is over it.
    particles.Add(0.0f, 0.0f, 9.8f, 12.0f, 0xFFFF0000);
    const TextureRef white = m_white->GetTexture();
    // The job goes in the fourth argument and the scene depth in the fifth.
    m_renderer->Render(
        m_scene.Get(), {}, {},
        Job([&](ParticleRendererInterface& r)
            { r.DrawSoftParticles(particles.Data(), white, kBlendAlpha, m_camera, 1.0f, 1.0f); }),
        m_depth->GetTexture(), {});
    const std::vector<float> soft = Read("ParticlesSoft");
    EXPECT_GT(At(soft, 20, 32, 0), 0.9f) << "far from the scene: the particle's own colour";
    EXPECT_LT(At(soft, 20, 32, 1), 0.1f);
    // The particle has nearly faded, so what remains is the wall's grey of 0.5 in both red and
    // green.
    EXPECT_NEAR(At(soft, 44, 32, 0), 0.5f, 0.05f) << "0.2 units before the wall: almost faded out";
    EXPECT_NEAR(At(soft, 44, 32, 1), 0.5f, 0.05f);

    // The same particle drawn plain covers the wall.
    DrawScene();
    m_renderer->Render(m_scene.Get(), {}, {},
                       Job([&](ParticleRendererInterface& r)
                           { r.DrawParticles(particles.Data(), white, kBlendAlpha, m_camera); }),
                       m_depth->GetTexture(), {});
    const std::vector<float> plain = Read("ParticlesPlain");
    // Drawn plain at full alpha, the particle replaces the grey over the wall.
    EXPECT_GT(At(plain, 44, 32, 0), 0.9f);
    EXPECT_LT(At(plain, 44, 32, 1), 0.1f);
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

TEST_F(ParticleRendererGlTest, ReducedSizeParticleIsHiddenBehindTheWallAndShownBeforeIt)
{
    for (int level : {0, 1})
    {
        SCOPED_TRACE(level);
        SetParticleQualityLevel(level);
        MakeRenderer();
        // The reduced colour target is a quarter of kSize at level 0 (16 pixels) and half at level
        // 1 (32 pixels).
        EXPECT_EQ(m_renderer->GetLowResolutionColourTarget()->GetWidth(), kSize >> (level == 0 ? 2 : 1));
        DrawScene();
        // A green particle behind the wall in the upper half, a blue one before it in the lower half.
        Particles behind;
        // At depth 20 the half-width is 20. The 24-unit particle spans x -12 to 12 and y -2 to 22,
        // so pixels 24 and 48 of row 12 both fall inside it; the second lies over the wall, which
        // is nearer, at depth 10.
        behind.Add(0.0f, 10.0f, 20.0f, 24.0f, 0xFF00FF00);
        Particles before;
        // At depth 5 the 4-unit particle covers about columns 19 to 45 and, in the lower half,
        // rows 35 to 61. It is in front of the wall on both sides of the middle.
        before.Add(0.0f, -2.5f, 5.0f, 4.0f, 0xFF0000FF);
        const TextureRef white = m_white->GetTexture();
        auto alpha = Job(
            [&](ParticleRendererInterface& r)
            {
                r.DrawParticles(behind.Data(), white, kBlendAlpha, m_camera);
                r.DrawParticles(before.Data(), white, kBlendAlpha, m_camera);
            });
        // Here the job goes in the third argument, one slot earlier than in the other two tests.
        m_renderer->Render(m_scene.Get(), {}, alpha, {}, m_depth->GetTexture(), {});
        const std::vector<float> pixels = Read("ParticlesReducedLevel" + std::to_string(level));
        EXPECT_GT(At(pixels, 24, 12, 1), 0.9f) << "beside the wall the particle shows";
        EXPECT_NEAR(At(pixels, 48, 12, 1), 0.5f, 0.05f) << "behind the wall the wall shows";
        EXPECT_NEAR(At(pixels, 48, 12, 0), 0.5f, 0.05f);
        EXPECT_GT(At(pixels, 24, 48, 2), 0.9f) << "before the wall the particle shows on both sides";
        EXPECT_GT(At(pixels, 40, 48, 2), 0.9f);
        // Near-zero red at pixel 40 shows that the grey wall did not blend into the particle.
        EXPECT_LT(At(pixels, 40, 48, 0), 0.1f);
    }
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

TEST_F(ParticleRendererGlTest, ParticlesPastOneBatchAreDrawnWhereTheyAre)
{
    // 20000 particles: all but the last behind the camera, the last one a red
    // square in the middle. It lies in the second batch, sorted or not.
    SetParticleQualityLevel(2);
    MakeRenderer();
    Particles particles;
    // Depth -5 is behind the camera at the origin, so these particles draw nothing.
    for (int i = 0; i < 19999; ++i)
        particles.Add(0.0f, 0.0f, -5.0f, 1.0f, 0xFF00FF00);
    // At depth 10 the 4-unit square spans about pixels 26 to 38 each way, covering the centre.
    particles.Add(0.0f, 0.0f, 10.0f, 4.0f, 0xFFFF0000);
    const TextureRef white = m_white->GetTexture();
    for (int32_t blend : {int32_t(kBlendAdditive), int32_t(kBlendAlpha)})
    {
        SCOPED_TRACE(blend);
        DrawScene();
        m_renderer->Render(m_scene.Get(), {}, {},
                           Job([&](ParticleRendererInterface& r)
                               { r.DrawParticles(particles.Data(), white, blend, m_camera); }),
                           m_depth->GetTexture(), {});
        const std::vector<float> pixels = Read("ParticlesSecondBatch" + std::to_string(blend));
        EXPECT_GT(At(pixels, 32, 32, 0), 0.9f);
        // Pixel 32 lies just inside the wall's half, so additive blending keeps the wall's green
        // of 0.5; hence the bound is 0.6, not near zero.
        EXPECT_LT(At(pixels, 32, 32, 1), 0.6f);
        // Pixel 8, 8 is off the wall and off the red square, on the black background.
        EXPECT_LT(At(pixels, 8, 8, 1), 0.1f) << "nothing else drawn";
    }
}

} // namespace
