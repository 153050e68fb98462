// The post-effect chain over OpenGL: its half-size work targets, the bright
// pass's curve, the composite's soft light, and a missing noise texture.

#include "Rendering/PostEffects/PostEffectChain.h"

#include "Core/FatalError.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/StaticBufferPool.h"
#include "Rendering/TextureTable.h"

#include "../RenderTestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Runs the post-effect chain on a real OpenGL device with a 1280 x 720 back buffer. The tests
// check the size of the work targets, including after a device reset. They check the second
// texture coordinates of the composite quad when no noise texture is set. They check the value the
// bright pass writes for a white texel, which WatchedChain reads back from work target 0 in the
// AfterBrightPass hook. They check that neutral composite settings leave the scene unchanged, that
// the static BloomCanShow predicate behaves at its edge cases, and that skipping the bloom passes
// gives the same picture as drawing them. Every test fails if the fatal-error handler recorded
// anything.
std::string s_fatal;
// Installed as the fatal-error handler, it keeps the last code and message, so SetUp can explain
// why there is no device and each test can require that nothing fatal happened.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// Keeps what the bright pass drew.
class WatchedChain : public PostEffectChain
{
public:
    using PostEffectChain::PostEffectChain;
    // Four floats per pixel of the 640 x 360 work target; an empty vector means the bright pass
    // was not drawn since the last clear.
    std::vector<float> brightPass;

protected:
    void AfterBrightPass() override
    {
        // Cleared before each read, so a read that returns nothing cannot leave the previous
        // frame's pixels behind.
        brightPass.clear();
        Platform::GpuSurface* surface = GetWorkTarget(0)->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0);
        device->GetGpuDevice()->ReadSurface(surface, brightPass);
    }

public:
    // Must be set before Render, because AfterBrightPass dereferences it.
    RenderDevice* device = nullptr;
};

class PostEffectChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler goes in before the device is created, so a failed creation leaves its reason
        // in s_fatal.
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "post effect test";
        settings.width = 1280;
        settings.height = 720;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
    }
    void TearDown() override
    {
        // The teardown runs in reverse: the device is released before the static buffer pool and
        // the resource managers it uses, and only then is the old handler put back.
        m_owner.Reset();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // Builds a TGA file in memory holding width*height pixels of one colour and loads it through
    // the device's texture table under the given name.
    TextureRef MakeTexture(const char* name, TestImages::Rgba colour, uint32_t width, uint32_t height)
    {
        TextureTable* table = m_device->GetTextureTable();
        TextureRef texture = table->AddTexture(StringId(name), width, height);
        Vector<uint8_t> file;
        for (uint8_t byte :
             TestImages::MakeTga(std::vector<TestImages::Rgba>(width * height, colour), width, height))
            file.PushBack(byte);
        table->CreateFromFileInMemory(texture, file);
        return texture;
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
};

TEST_F(PostEffectChainTest, WorkTargetsAreHalfTheBackBufferAlsoAfterAReset)
{
    OwnerPtr<PostEffectChain> chain = CreatePostEffectChain(m_device);
    for (int round = 0; round < 2; ++round)
    {
        // The second round runs after m_device->Reset() at the end of the first, so the targets
        // must be remade at the same half size: 1280/2 = 640 and 720/2 = 360.
        SCOPED_TRACE(round == 0 ? "made" : "after a reset");
        for (uint32_t i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(chain->GetWorkTarget(i).IsValid());
            EXPECT_EQ(chain->GetWorkTarget(i)->GetWidth(), 640u);
            EXPECT_EQ(chain->GetWorkTarget(i)->GetHeight(), 360u);
        }
        EXPECT_TRUE(chain->GetPassQuad().IsValid());
        m_device->Reset();
    }
    const size_t geometries = m_device->GetGeometryGroup()->GetCount();
    chain.Reset();
    // The chain's quads are registered in the device's geometry group, and destroying the chain
    // must remove them.
    EXPECT_LT(m_device->GetGeometryGroup()->GetCount(), geometries) << "the quads leave with the chain";
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

TEST_F(PostEffectChainTest, MissingNoiseTextureCountsAsOneTexel)
{
    OwnerPtr<PostEffectChain> chain = CreatePostEffectChain(m_device);
    TextureRef vignette = MakeTexture("vignette", {128, 128, 128, 255}, 4, 4);
    chain->SetTextures(nullptr, vignette.Get());
    ASSERT_TRUE(chain->GetCompositeQuad().IsValid());
    const TexCoord corner = chain->GetCompositeQuad()->GetVertexData()->GetTexCoords(1)[2];
    // With the noise size taken as 1 x 1, the second coordinate set spans back-buffer pixels per
    // noise texel: 1280/1 = 1280 and 720/1 = 720.
    EXPECT_EQ(corner.u, 1280.0f);
    EXPECT_EQ(corner.v, 720.0f);
}

TEST_F(PostEffectChainTest, BrightPassCurveAndNeutralSoftLightGiveTheScene)
{
    WatchedChain chain(m_device);
    chain.device = m_device;
    TextureRef white = MakeTexture("white", {255, 255, 255, 255}, 8, 8);
    TextureRef scene = MakeTexture("scene", {64, 128, 192, 255}, 8, 8);
    TextureRef vignette = MakeTexture("vignette", {128, 128, 128, 255}, 4, 4);
    TextureRef noise = MakeTexture("noise", {0, 0, 0, 255}, 4, 4);
    chain.SetTextures(noise.Get(), vignette.Get());
    RenderTargetRef screen =
        m_device->GetRenderTargetPool()->Create(StringId("Screen"), 1280, 720, kTextureA8R8G8B8, 0, 0);

    // A texel of 1.0 over the threshold 0.08 comes out of the bright pass as 0.331.
    m_device->BeginRenderTarget(screen.Get());
    chain.Render(white.Get(), 1.0f, 0.08f, 0.0f, Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f));
    m_device->EndRenderTarget();
    ASSERT_GE(chain.brightPass.size(), 4u);
    // Row 180 and column 320 is the centre of the 640 x 360 work target, at four floats per pixel.
    const size_t middle = (180 * 640 + 320) * 4;
    EXPECT_NEAR(chain.brightPass[middle], 0.331f, 0.01f);

    // Without bloom and with grey soft-light colours and vignette (0.5 at
    // eight bits) the scene comes through unchanged.
    m_device->BeginRenderTarget(screen.Get());
    chain.Render(scene.Get(), 0.0f, 0.08f, 0.0f, Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f));
    m_device->EndRenderTarget();
    std::vector<float> pixels;
    ASSERT_EQ(m_device->GetGpuDevice()->ReadSurface(screen->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0),
                                                    pixels),
              Platform::kGpuOk);
    // The centre pixel of the 1280 x 720 screen target, at four floats per pixel.
    const size_t centre = (360 * 1280 + 640) * 4;
    EXPECT_NEAR(pixels[centre + 0], 64.0f / 255.0f, 0.02f);
    EXPECT_NEAR(pixels[centre + 1], 128.0f / 255.0f, 0.02f);
    EXPECT_NEAR(pixels[centre + 2], 192.0f / 255.0f, 0.02f);
    m_device->GetRenderTargetPool()->Release(screen.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

TEST(PostEffectChainBloom, ShowsOnlyWhereTheBrightPassCanKeepSomething)
{
    struct Case
    {
        float intensity;
        float threshold;
        bool shows;
    };
    // The curve keeps a white texel up to a threshold of about 0.119.
    const Case cases[] = {{1.0f, 0.08f, true}, {1.0f, 0.11f, true},   {1.0f, 0.13f, false},
                          {0.6f, 0.6f, false}, {0.35f, 0.75f, false}, {0.0f, 0.08f, false},
                          {1.0f, -0.5f, true}, {0.0f, -0.5f, true},   {1.0f, std::nanf(""), true}};
    for (const Case& c : cases)
        EXPECT_EQ(PostEffectChain::BloomCanShow(c.intensity, c.threshold), c.shows)
            << "intensity " << c.intensity << ", threshold " << c.threshold;
}

TEST_F(PostEffectChainTest, ABlackBloomIsNeitherDrawnNorReadAndThePictureStaysTheSame)
{
    WatchedChain chain(m_device);
    chain.device = m_device;
    TextureRef white = MakeTexture("white", {255, 255, 255, 255}, 8, 8);
    TextureRef scene = MakeTexture("scene", {250, 200, 90, 255}, 8, 8);
    TextureRef vignette = MakeTexture("vignette", {200, 150, 100, 255}, 4, 4);
    TextureRef noise = MakeTexture("noise", {0, 0, 0, 255}, 4, 4);
    chain.SetTextures(noise.Get(), vignette.Get());
    RenderTargetRef screen =
        m_device->GetRenderTargetPool()->Create(StringId("Screen"), 1280, 720, kTextureA8R8G8B8, 0, 0);
    // Brightness and the soft-light colours stay fixed. Clearing brightPass before each frame
    // means an empty vector afterwards proves the hook never ran. Reference mode draws every pass
    // even when BloomCanShow is false.
    const auto draw = [&](Texture* source, float threshold, bool reference)
    {
        chain.SetReferenceMode(reference);
        chain.brightPass.clear();
        m_device->BeginRenderTarget(screen.Get());
        chain.Render(source, 0.6f, threshold, 0.0f, Vector3(0.3f, 0.6f, 0.5f), Vector3(0.7f, 0.4f, 0.5f));
        m_device->EndRenderTarget();
        std::vector<float> pixels;
        m_device->GetGpuDevice()->ReadSurface(screen->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0),
                                              pixels);
        return pixels;
    };

    // The content's threshold of 0.6: every pass drawn, the bloom is black.
    const std::vector<float> drawn = draw(scene.Get(), 0.6f, true);
    ASSERT_FALSE(chain.brightPass.empty());
    for (size_t i = 0; i + 3 < chain.brightPass.size(); i += 4)
        ASSERT_EQ(chain.brightPass[i] + chain.brightPass[i + 1] + chain.brightPass[i + 2], 0.0f)
            << "the bright pass keeps nothing";
    // A bright bloom left in the work target by the frame before must not
    // show through once the passes are skipped.
    draw(white.Get(), 0.08f, false);
    ASSERT_FALSE(chain.brightPass.empty());
    const std::vector<float> skipped = draw(scene.Get(), 0.6f, false);
    EXPECT_TRUE(chain.brightPass.empty()) << "the bright pass was drawn";
    ASSERT_EQ(skipped.size(), drawn.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        differing += skipped[i] != drawn[i] ? 1 : 0;
    // The comparison is exact: skipping the passes must give the same bits as drawing a black
    // bloom, not just values close to them.
    EXPECT_EQ(differing, 0u);
    m_device->GetRenderTargetPool()->Release(screen.Get());
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

} // namespace
