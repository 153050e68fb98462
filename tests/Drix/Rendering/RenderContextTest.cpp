// The render context: what FillScreen and DrawQuad hand the device, and what
// they draw over OpenGL.

#include "Rendering/RenderContext.h"

#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/StaticBufferPool.h"
#include "Rendering/TextureTable.h"

#include "Core/FatalError.h"
#include "RenderTestImages.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

// Notes the device's stage 0 while the quad program is bound.
class WatchedRenderContext : public RenderContext
{
public:
    using RenderContext::RenderContext;
    // Checks RenderContext twice. Over the recording fake, WatchedRenderContext captures device
    // state from inside BindQuadProgram, which shows the sampler and render state that DrawQuad
    // sets; the tests also read the fake's registers and call log and check that the context's two
    // geometries leave when it is destroyed. Over a real OpenGL device, the tests read back what
    // FillScreen and DrawQuad draw into small render targets, including a depth texture drawn
    // without filtering. The fixtures have to release the context and device before destroying the
    // static buffer pool.
    SamplerCacheEntry boundStage0;
    RenderStateWord boundState = 0;

protected:
    // The snapshot is taken before the base binds the program, so it holds the state DrawQuad set
    // up for the draw; the device allocates each snapshot and must delete it.
    void BindQuadProgram(const Matrix4& transform) override
    {
        StateSnapshot* snapshot = GetDevice()->CaptureStateSnapshot();
        boundStage0 = snapshot->samplers[0];
        boundState = snapshot->renderState;
        GetDevice()->DeleteStateSnapshot(snapshot);
        RenderContext::BindQuadProgram(transform);
    }
};

class RenderContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto gpu = std::make_unique<RecordingGpuDevice>();
        // Ownership moves to the device below; the raw pointer stays usable as long as m_device
        // lives.
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        m_device->CreatePools();
    }
    void TearDown() override
    {
        // The pools go before the device that made them.
        m_device->DestroyPools();
        m_device.reset();
        // The static buffers were made on this device.
        DestroyStaticBufferPool();
    }

    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
};

TEST_F(RenderContextTest, QuadSamplesDepthValuesWithPointFilteringAndLeavesStageZeroEmpty)
{
    const size_t geometries = m_device->GetGeometryGroup()->GetCount();
    {
        WatchedRenderContext context(m_device.get());
        // The context registers two geometries of its own in the group as it is built.
        EXPECT_EQ(m_device->GetGeometryGroup()->GetCount(), geometries + 2);
        struct Case
        {
            const char* name;
            TextureFormat format;
            SamplerWord word;
        };
        // Only R32F gets its own sampler word; the eight-bit format and R16F share one.
        const Case cases[] = {{"R32F", kTextureR32F, 0xA480},
                              {"A8R8G8B8", kTextureA8R8G8B8, 0xA495},
                              {"R16F", kTextureR16F, 0xA495}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Texture texture(StringId(c.name), 4, 4, c.format);
            context.DrawQuad(-1.0f, 1.0f, 2.0f, 2.0f, &texture, kBlendAlpha);
            EXPECT_EQ(context.boundStage0.texture, &texture);
            EXPECT_EQ(context.boundStage0.word, c.word);
            EXPECT_EQ(context.boundState, kBlendAlpha | 0x88u) << "cull and depth off";
            StateSnapshot* after = m_device->CaptureStateSnapshot();
            // DrawQuad clears stage 0 after drawing, so the texture cannot stay bound for later
            // draws.
            EXPECT_EQ(after->samplers[0].texture, nullptr);
            EXPECT_EQ(after->samplers[0].word, kDefaultSamplerWord);
            EXPECT_EQ(after->attributeMask, 5u);
            m_device->DeleteStateSnapshot(after);
        }
        // The unit quad (0, 0)-(1, -1) scaled by (2, 2) and moved to (-1, 1)
        // covers clip space; the registers hold the transform's columns.
        using Register = std::array<float, 4>;
        // Row 0 maps x to 2x - 1, which takes the quad's x from 0..1 to -1..1; row 1 maps y to 2y
        // + 1, which takes 0..-1 to 1..-1.
        EXPECT_EQ(m_gpu->vertexRegisters[0], (Register{2, 0, 0, -1}));
        EXPECT_EQ(m_gpu->vertexRegisters[1], (Register{0, 2, 0, 1}));
        EXPECT_EQ(m_gpu->vertexRegisters[2], (Register{0, 0, 1, 0}));
        EXPECT_EQ(m_gpu->vertexRegisters[3], (Register{0, 0, 0, 1}));

        // This throws away the log of the earlier draws, so the count below covers only
        // FillScreen.
        m_gpu->TakeLog();
        context.FillScreen({0.25f, 0.5f, 0.75f, 1.0f});
        // The fill colour reaches the pixel shader unchanged in register 0.
        EXPECT_EQ(m_gpu->pixelRegisters[0], (Register{0.25f, 0.5f, 0.75f, 1.0f}));
        StateSnapshot* filled = m_device->CaptureStateSnapshot();
        EXPECT_EQ(filled->renderState, 0x88u);
        EXPECT_EQ(filled->attributeMask, 1u);
        m_device->DeleteStateSnapshot(filled);
        const std::vector<std::string> log = m_gpu->TakeLog();
        // rfind with position 0 can only match at the start, so this counts the log lines that
        // begin with "draw 4 ".
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) { return line.rfind("draw 4 ", 0) == 0; }),
                  1)
            << "one part of four vertices";
    }
    EXPECT_EQ(m_device->GetGeometryGroup()->GetCount(), geometries)
        << "both geometries leave with the context";
}

// Keeps the last fatal code and message for SetUp's failure text and for the empty check at the
// end of each test.
std::string s_fatal;
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

class RenderContextGlTest : public ::testing::Test
{
protected:
    // A real 64 x 64 OpenGL device; the context is made last and released first in TearDown.
    void SetUp() override
    {
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "render context test";
        settings.width = 64;
        settings.height = 64;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        m_context = std::make_unique<RenderContext>(m_device);
    }
    void TearDown() override
    {
        m_context.reset();
        m_owner.Reset();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    TextureRef MakeTexture(const char* name, const std::vector<TestImages::Rgba>& pixels, uint32_t width,
                           uint32_t height)
    {
        TextureTable* table = m_device->GetTextureTable();
        TextureRef texture = table->AddTexture(StringId(name), width, height);
        Vector<uint8_t> file;
        for (uint8_t byte : TestImages::MakeTga(pixels, width, height))
            file.PushBack(byte);
        table->CreateFromFileInMemory(texture, file);
        return texture;
    }

    // Returns four floats per pixel, even for a one-channel target.
    std::vector<float> Read(const RenderTargetRef& target)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        return pixels;
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    std::unique_ptr<RenderContext> m_context;
};

TEST_F(RenderContextGlTest, FillCoversTheTargetAndAFullQuadShowsTheWholeTexture)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    RenderTargetRef target = pool->Create(StringId("Screen"), 8, 8, kTextureA8R8G8B8, 0, 0);
    target->Begin(m_device);
    m_context->FillScreen({0.25f, 0.5f, 0.75f, 1.0f});
    std::vector<float> pixels = Read(target);
    WriteRenderTestImage("render_context_fill", pixels, 8, 8);
    // All 8 x 8 = 64 pixels must hold the fill colour, not just the centre.
    for (size_t i = 0; i < 64; ++i)
    {
        ASSERT_NEAR(pixels[i * 4 + 0], 0.25f, 0.01f) << "pixel " << i;
        ASSERT_NEAR(pixels[i * 4 + 1], 0.5f, 0.01f) << "pixel " << i;
        ASSERT_NEAR(pixels[i * 4 + 2], 0.75f, 0.01f) << "pixel " << i;
    }

    // Red, green on top; blue, white below: each corner pixel shows its quadrant.
    TextureRef quadrants = MakeTexture("quadrants", TestImages::Quadrants(4, 4), 4, 4);
    m_context->DrawQuad(-1.0f, 1.0f, 2.0f, 2.0f, quadrants.Get(), 0);
    target->End(m_device);
    pixels = Read(target);
    WriteRenderTestImage("render_context_quad", pixels, 8, 8);
    struct Corner
    {
        uint32_t x, y;
        float r, g, b;
    };
    const Corner corners[] = {{0, 0, 1, 0, 0}, {7, 0, 0, 1, 0}, {0, 7, 0, 0, 1}, {7, 7, 1, 1, 1}};
    for (const Corner& c : corners)
    {
        // Row y and column x of the 8-pixel-wide target, at four floats per pixel.
        const float* p = &pixels[(c.y * 8 + c.x) * 4];
        EXPECT_NEAR(p[0], c.r, 0.02f) << c.x << "," << c.y;
        EXPECT_NEAR(p[1], c.g, 0.02f) << c.x << "," << c.y;
        EXPECT_NEAR(p[2], c.b, 0.02f) << c.x << "," << c.y;
    }
    pool->Release(target.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

TEST_F(RenderContextGlTest, DepthValuesAreShownWithoutFiltering)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    // A 2 x 1 R32F texture holding 0 and 1, copied from an image.
    TextureRef blackWhite = MakeTexture("black-white", {{0, 0, 0, 255}, {255, 255, 255, 255}}, 2, 1);
    RenderTargetRef depths = pool->Create(StringId("Depths"), 2, 1, kTextureR32F, 0, 0);
    depths->Begin(m_device);
    // Pixel centres sit at integer coordinates: a half-pixel shift puts each
    // texel on its pixel.
    m_context->DrawQuad(-1.5f, 2.0f, 2.0f, 2.0f, blackWhite.Get(), 0);
    depths->End(m_device);
    const std::vector<float> stored = Read(depths);
    ASSERT_NEAR(stored[0], 0.0f, 0.01f);
    // Each pixel takes four floats, so index 4 is the first channel of the second pixel.
    ASSERT_NEAR(stored[4], 1.0f, 0.01f);

    RenderTargetRef target = pool->Create(StringId("Screen"), 8, 8, kTextureA8R8G8B8, 0, 0);
    target->Begin(m_device);
    m_context->DrawQuad(-1.0f, 1.0f, 2.0f, 2.0f, depths->GetTexture().Get(), 0);
    target->End(m_device);
    const std::vector<float> pixels = Read(target);
    WriteRenderTestImage("render_context_depth_values", pixels, 8, 8);
    // Linear filtering would blend the two texels: 0.25 in column 3, 0.75 in
    // column 5 (column 4 sits on the texel edge).
    for (uint32_t x : {0u, 1u, 2u, 3u, 5u, 6u, 7u})
        EXPECT_NEAR(pixels[(4 * 8 + x) * 4], x < 4 ? 0.0f : 1.0f, 0.01f) << "column " << x;
    pool->Release(target.Get());
    pool->Release(depths.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

} // namespace
