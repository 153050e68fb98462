/*
 * Tests the OpenGL GpuDevice by drawing into real surfaces, reading the pixels back as floats and
 * comparing them with expected colours or depths. The fixture builds a 64 x 48 device with one
 * pass-through vertex shader, a flat-colour pixel shader, a textured pixel shader and a
 * position/colour/texcoord declaration. Its helpers bind these again before every draw, so a test
 * only states what it changes. Readback gives four floats per pixel, row-major with row 0 at the
 * top, so pixel (x, y) of a width-w surface starts at float (y * w + x) * 4. The final test does
 * not use the fixture: it checks the CPU affinity of the threads that exist after device creation.
 */
#include "platform/gpu/GpuDevice.h"
#include "platform/os/ProcessorAffinity.h"

#include "fakes/TestImages.h"
#include "fakes/ThreadMasks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <pthread.h>

using namespace Platform;

namespace
{

// Copies colour and UV to the outputs and places the vertex from its clip-space position. The
// DRIX_ location names and DrixOutputPosition are not declared in this source, so SetUp's compile
// depends on the device supplying them.
const char* const kVertexShader = R"(
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_COLOUR0) in vec4 inColour;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec4 vColour;
out vec2 vUv;
void main()
{
    vColour = inColour;
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
)";

// Outputs only the interpolated vertex colour, so a draw's result is exactly the colour packed
// into its vertices.
const char* const kColourShader = R"(
in vec4 vColour;
in vec2 vUv;
void main() { DrixOutputColour(vColour); }
)";

// Multiplies the texel from sampler 0 by the vertex colour. The textured tests draw with white
// 0xFFFFFFFF, so the texel reaches the target unchanged.
const char* const kTextureShader = R"(
uniform sampler2D drix_Sampler0;
in vec4 vColour;
in vec2 vUv;
void main() { DrixOutputColour(texture(drix_Sampler0, vUv) * vColour); }
)";

// The three attributes that Vertex carries. SetUp passes this set to CreateVertexDeclaration, so
// it must stay in step with the struct below.
constexpr uint32_t kMask = kGpuAttributePosition | kGpuAttributeColour0 | kGpuAttributeTexCoord0;

// Layout of one vertex: three position floats, one packed 32-bit ARGB colour and two UV floats.
struct Vertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
// 24 bytes is the stride passed as sizeof(Vertex) to every draw. It also makes the byte offset 96
// used with buffers equal to exactly four vertices.
static_assert(sizeof(Vertex) == 24);

// A quad in clip space as two on-screen clockwise triangles (D3D's front faces).
std::vector<Vertex> Quad(float left, float top, float right, float bottom, float z, uint32_t colour)
{
    // UV (0, 0) is at the top-left corner and (1, 1) at the bottom-right, so row 0 of a texture
    // lands at the top of the quad.
    const Vertex tl{left, top, z, colour, 0, 0}, tr{right, top, z, colour, 1, 0};
    const Vertex bl{left, bottom, z, colour, 0, 1}, br{right, bottom, z, colour, 1, 1};
    // Six vertices give 2 triangles through Draw's size / 3. With clip-space y pointing up, tl,
    // tr, bl and bl, tr, br both run clockwise on screen.
    return {tl, tr, bl, bl, tr, br};
}

// The screen's four corners in blue, drawn as two triangles by index.
const std::vector<Vertex> kBlueCorners = {{-1, 1, 0.5f, 0xFF0000FF, 0, 0},
                                          {1, 1, 0.5f, 0xFF0000FF, 1, 0},
                                          {-1, -1, 0.5f, 0xFF0000FF, 0, 1},
                                          {1, -1, 0.5f, 0xFF0000FF, 1, 1}};
// The same winding as Quad, applied to kBlueCorners: 0, 1, 2 covers the top-left half and 2, 1, 3
// covers the bottom-right half.
const uint16_t kCornerIndices[6] = {0, 1, 2, 2, 1, 3};

// Each test gets a fresh device and a fresh set of shaders from this fixture.
class GlGpuDeviceTest : public ::testing::Test
{
protected:
    // A fatal ASSERT here stops the test body from running, so no test reaches a null device or
    // shader.
    void SetUp() override
    {
        GlDeviceSettings settings;
        settings.title = "gpu test";
        settings.present.width = 64;
        settings.present.height = 48;
        GpuResult result = kGpuOk;
        std::string error;
        // result and error are out-parameters. Only the pointer is checked, and error is printed
        // when it is null.
        m_device = CreateGlGpuDevice(settings, result, error);
        ASSERT_NE(m_device, nullptr) << "No OpenGL device: " << error;
        ASSERT_EQ(m_device->CreateVertexShader(kVertexShader, m_vertexShader), kGpuOk);
        ASSERT_EQ(m_device->CreatePixelShader(kColourShader, m_colourShader), kGpuOk);
        ASSERT_EQ(m_device->CreatePixelShader(kTextureShader, m_textureShader), kGpuOk);
        ASSERT_EQ(m_device->CreateVertexDeclaration(kMask, m_declaration), kGpuOk);
        // Culling is off so that Quad's clockwise triangles draw in every test except the one that
        // sets the cull mode itself.
        m_device->SetRenderState(GpuRenderState::CullMode, kGpuCullNone);
    }
    // Releases the declaration and shaders explicitly before the device that created them.
    void TearDown() override
    {
        m_declaration.reset();
        m_vertexShader.reset();
        m_colourShader.reset();
        m_textureShader.reset();
        m_device.reset();
    }

    // Rebinds the declaration and both shaders on every call and draws from user memory with
    // stride 24. Any trailing vertices that do not make a whole triangle are dropped by the
    // integer division. An ASSERT failure here returns only from this helper; the calling test
    // keeps running.
    void Draw(const std::vector<Vertex>& vertices, bool textured)
    {
        m_device->SetVertexDeclaration(m_declaration.get());
        m_device->SetVertexShader(m_vertexShader.get());
        m_device->SetPixelShader(textured ? m_textureShader.get() : m_colourShader.get());
        ASSERT_EQ(m_device->DrawPrimitiveUp(static_cast<uint32_t>(vertices.size() / 3), vertices.data(),
                                            sizeof(Vertex)),
                  kGpuOk);
    }

    // Two triangles of indices from startIndex over four vertices at byte 96.
    GpuResult DrawIndexedQuad(GpuBuffer* vertices, GpuBuffer* indices, uint32_t startIndex)
    {
        m_device->SetVertexDeclaration(m_declaration.get());
        m_device->SetVertexShader(m_vertexShader.get());
        m_device->SetPixelShader(m_colourShader.get());
        m_device->SetStreamSource(vertices, 96, sizeof(Vertex));
        m_device->SetIndices(indices);
        return m_device->DrawIndexedPrimitive(0, 0, 4, startIndex, 2);
    }

    // Uses EXPECT_EQ because a gtest ASSERT cannot appear in a function that returns a value.
    std::vector<float> Read(GpuSurface* surface)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->ReadSurface(surface, pixels), kGpuOk);
        return pixels;
    }

    // Checks all four channels against want. For example, pixel (2, 4) of a 16-wide surface starts
    // at (4 * 16 + 2) * 4 = 264. The default tolerance of 0.02 is about five 8-bit steps.
    static void ExpectPixel(const std::vector<float>& pixels, uint32_t width, uint32_t x, uint32_t y,
                            std::array<float, 4> want, float tolerance = 0.02f)
    {
        const float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(p[c], want[c], tolerance) << "pixel (" << x << ", " << y << ") channel " << c;
    }

    // Owns the device. TearDown resets it last.
    std::unique_ptr<GpuDevice> m_device;
    // Vertex shader shared by every draw helper.
    std::unique_ptr<GpuShader> m_vertexShader;
    std::unique_ptr<GpuShader> m_colourShader;
    std::unique_ptr<GpuShader> m_textureShader;
    std::unique_ptr<GpuVertexDeclaration> m_declaration;
};

// Each case draws into a 16 x 8 render-target texture of one format and reads back one pixel
// inside the quad and one outside it.
TEST_F(GlGpuDeviceTest, EachTargetFormatIsDrawnIntoAndReadBack)
{
    struct Case
    {
        GpuFormat format;
        // Blending is off, so the colour is stored as written. For 0x80FF4000 that is R 1.0, G
        // 0x40 / 255 = 0.25, B 0, A 0x80 / 255 = 0.5, minus whatever channels the format lacks.
        std::array<float, 4> want; // after clearing to black and drawing 0x80FF4000 over the left half
        std::array<float, 4> cleared;
    };
    // The cases expect R5G6B5 to read back an alpha of 1, the single-channel float formats to keep
    // only red with alpha 1, and A8 to keep only alpha with zero colour.
    const Case cases[] = {
        {GpuFormat::A8R8G8B8, {1.0f, 0.25f, 0.0f, 0.5f}, {0, 0, 0, 0}},
        {GpuFormat::R32F, {1.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 1}},
        {GpuFormat::R16F, {1.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 1}},
        {GpuFormat::R5G6B5, {1.0f, 0.25f, 0.0f, 1.0f}, {0, 0, 0, 1}},
        {GpuFormat::A8, {0.0f, 0.0f, 0.0f, 0.5f}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.format));
        std::unique_ptr<GpuTexture> texture;
        // The quad spans clip x from -1 to 0, which is columns 0 to 7 of the 16. Column 2 is
        // therefore inside it and column 13 is outside.
        ASSERT_EQ(m_device->CreateTexture(16, 8, 1, kGpuUsageRenderTarget, c.format, texture), kGpuOk);
        GpuSurface* surface = texture->GetSurfaceLevel(0);
        ASSERT_EQ(m_device->SetRenderTarget(surface), kGpuOk);
        // Draws into the small target with no depth surface bound.
        m_device->SetDepthStencilSurface(nullptr);
        ASSERT_EQ(m_device->Clear(kGpuClearTarget, 0x00000000, 1.0f, 0), kGpuOk);
        Draw(Quad(-1, 1, 0, -1, 0.5f, 0x80FF4000), false);
        const std::vector<float> pixels = Read(surface);
        // R32F, R16F and R5G6B5 read back with what the readback gives for missing channels.
        std::array<float, 4> want = c.want;
        std::array<float, 4> cleared = c.cleared;
        if (c.format == GpuFormat::R32F || c.format == GpuFormat::R16F)
            want = {1, 0, 0, 1};
        ExpectPixel(pixels, 16, 2, 4, want);
        ExpectPixel(pixels, 16, 13, 4, cleared);
    }
    // Puts the back buffer back as the colour target.
    m_device->SetRenderTarget(m_device->GetBackBuffer());
}

// Checks that a depth-only target receives the vertex z unchanged in the 0 to 1 range.
TEST_F(GlGpuDeviceTest, DepthOnlyTargetStoresDepthInZeroToOneWithNoColourSurface)
{
    std::unique_ptr<GpuTexture> depth;
    // An 8 x 8 D16 texture used as the only attachment.
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, kGpuUsageDepthStencil, GpuFormat::D16, depth), kGpuOk);
    // No colour surface at all: the viewport is the depth texture's, and a
    // clear of the colour asked with the depth clears the depth alone.
    m_device->SetRenderTarget(nullptr);
    m_device->SetDepthStencilSurface(depth->GetSurfaceLevel(0));
    ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0, 1.0f, 0), kGpuOk);
    // The quad covers the left four columns of the 8 x 8 target at z 0.25, while the rest keeps
    // the cleared 1.0.
    Draw(Quad(-1, 1, 0, -1, 0.25f, 0xFFFFFFFF), false);
    const std::vector<float> pixels = Read(depth->GetSurfaceLevel(0));
    // Depth is read from channel 0 of each pixel. This is pixel (1, 4), which lies inside the
    // quad.
    EXPECT_NEAR(pixels[(4 * 8 + 1) * 4], 0.25f, 0.001f);
    // Pixel (6, 4) lies outside the quad and keeps the clear value.
    EXPECT_NEAR(pixels[(4 * 8 + 6) * 4], 1.0f, 0.001f);
    EXPECT_NEAR(pixels[(0 * 8 + 1) * 4], 0.25f, 0.001f)
        << "the quad reaches the top row: the viewport is 8 x 8";
    // Restores the device's own colour and depth surfaces.
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->SetDepthStencilSurface(m_device->GetDepthStencilSurface());
}

// Checks that clip-space y = 1 maps to row 0 and that the cull-mode values cull by on-screen
// winding.
TEST_F(GlGpuDeviceTest, TopOfClipSpaceIsRowZeroAndClockwiseTrianglesAreCulled)
{
    GpuSurface* back = m_device->GetBackBuffer();
    // Clears to opaque black so that any pixel a culled draw leaves alone reads {0, 0, 0, 1}.
    m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0);
    // Quad's triangles are clockwise on screen, so under this mode they must produce nothing.
    m_device->SetRenderState(GpuRenderState::CullMode, kGpuCullClockwise);
    // Top half red, on-screen clockwise: drawn under "cull counter-clockwise"
    // and culled under "cull clockwise".
    Draw(Quad(-1, 1, 1, 0, 0.5f, 0xFFFF0000), false);
    // Pixel (10, 5) lies in the top half, which is rows 0 to 23 of 48.
    std::vector<float> pixels = Read(back);
    ExpectPixel(pixels, 64, 10, 5, {0, 0, 0, 1});
    m_device->SetRenderState(GpuRenderState::CullMode, kGpuCullCounterClockwise);
    Draw(Quad(-1, 1, 1, 0, 0.5f, 0xFFFF0000), false);
    pixels = Read(back);
    // Red at row 5 and black at row 40 show that the top of clip space lands on row 0.
    ExpectPixel(pixels, 64, 10, 5, {1, 0, 0, 1});
    ExpectPixel(pixels, 64, 10, 40, {0, 0, 0, 1});
}

// A clear must fill the current viewport even when colour and depth writes are masked off for
// draws.
TEST_F(GlGpuDeviceTest, ClearIgnoresWriteMasksAndCoversTheViewport)
{
    GpuSurface* back = m_device->GetBackBuffer();
    m_device->SetRenderState(GpuRenderState::ColourWriteEnable, 0);
    m_device->SetRenderState(GpuRenderState::ZWriteEnable, 0);
    Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF), false); // commits the masks
    // The viewport fields are x, y, width, height, minimum z and maximum z. This covers the left
    // 32 of 64 columns.
    m_device->SetViewport({0, 0, 32, 48, 0, 1});
    ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF00FF00, 0.75f, 0), kGpuOk);
    // The right 32 columns get a different colour and depth, so each clear must stay inside its
    // own viewport.
    m_device->SetViewport({32, 0, 32, 48, 0, 1});
    ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF0000FF, 0.25f, 0), kGpuOk);
    const std::vector<float> colour = Read(back);
    ExpectPixel(colour, 64, 5, 5, {0, 1, 0, 1});
    ExpectPixel(colour, 64, 60, 5, {0, 0, 1, 1});
    // Depth is read from the device's depth surface, channel 0.
    const std::vector<float> depth = Read(m_device->GetDepthStencilSurface());
    EXPECT_NEAR(depth[(5 * 64 + 5) * 4], 0.75f, 0.001f);
    EXPECT_NEAR(depth[(5 * 64 + 60) * 4], 0.25f, 0.001f);
}

// Each render-state change must reach the next draw, including when only part of a state group
// changes.
TEST_F(GlGpuDeviceTest, StateChangesBetweenDrawsTakeEffect)
{
    GpuSurface* back = m_device->GetBackBuffer();
    // The depth test is off so that each draw below overwrites regardless of z.
    m_device->SetRenderState(GpuRenderState::ZEnable, 0);
    ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF0000FF, 1.0f, 0), kGpuOk);

    // Additive blending on the left half, then the same red without blending on the right.
    m_device->SetRenderState(GpuRenderState::AlphaBlendEnable, 1);
    // With ONE and ONE, the result is source plus destination: red plus the cleared blue gives
    // magenta {1, 0, 1, 1}.
    m_device->SetRenderState(GpuRenderState::SrcBlend, kGpuBlendOne);
    m_device->SetRenderState(GpuRenderState::DestBlend, kGpuBlendOne);
    Draw(Quad(-1, 1, 0, -1, 0.5f, 0xFFFF0000), false);
    m_device->SetRenderState(GpuRenderState::AlphaBlendEnable, 0);
    // The right half is drawn after blending is switched off, so it is plain red.
    Draw(Quad(0, 1, 1, -1, 0.5f, 0xFFFF0000), false);
    std::vector<float> colour = Read(back);
    ExpectPixel(colour, 64, 5, 20, {1, 0, 1, 1});
    ExpectPixel(colour, 64, 60, 20, {1, 0, 0, 1});

    // A blend factor change alone (blending stays on) reaches the next draw.
    m_device->SetRenderState(GpuRenderState::AlphaBlendEnable, 1);
    // With blending still on, only the destination factor changes. ONE times green plus ZERO times
    // magenta must give pure green, which shows that the new factor was sent.
    m_device->SetRenderState(GpuRenderState::DestBlend, kGpuBlendZero);
    Draw(Quad(-1, 1, 0, -1, 0.5f, 0xFF00FF00), false);
    // Blending is turned off before the following draws.
    m_device->SetRenderState(GpuRenderState::AlphaBlendEnable, 0);
    ExpectPixel(Read(back), 64, 5, 20, {0, 1, 0, 1});

    // Writes off in the render states: a draw changes nothing, a clear still
    // fills, and the draws after the clear write nothing either.
    m_device->SetRenderState(GpuRenderState::ColourWriteEnable, 0);
    m_device->SetRenderState(GpuRenderState::ZWriteEnable, 0);
    m_device->SetRenderState(GpuRenderState::ZEnable, 1);
    // This draw is at depth 0.2 over the whole screen. With both write masks off, it must leave
    // colour and depth as they were.
    Draw(Quad(-1, 1, 1, -1, 0.2f, 0xFFFFFFFF), false);
    ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF00FF00, 0.75f, 0), kGpuOk);
    // This draw at 0.3 is nearer than the cleared 0.75, so only the write masks can stop it from
    // changing the surface.
    Draw(Quad(-1, 1, 1, -1, 0.3f, 0xFFFF0000), false);
    ExpectPixel(Read(back), 64, 30, 20, {0, 1, 0, 1});
    std::vector<float> depth = Read(m_device->GetDepthStencilSurface());
    EXPECT_NEAR(depth[(20 * 64 + 30) * 4], 0.75f, 0.001f);

    // Writes back on: colour and depth are written again, and the depth test
    // hides what lies behind.
    m_device->SetRenderState(GpuRenderState::ColourWriteEnable, 0xF);
    m_device->SetRenderState(GpuRenderState::ZWriteEnable, 1);
    // This red quad at 0.5 covers the left half and is nearer than 0.75, so it is drawn and stores
    // depth 0.5 there.
    Draw(Quad(-1, 1, 0, -1, 0.5f, 0xFFFF0000), false);
    // This blue quad at 0.6 is behind the red 0.5 on the left and in front of the cleared 0.75 on
    // the right, so it shows only on the right.
    Draw(Quad(-1, 1, 1, -1, 0.6f, 0xFF0000FF), false);
    colour = Read(back);
    ExpectPixel(colour, 64, 5, 20, {1, 0, 0, 1});
    ExpectPixel(colour, 64, 60, 20, {0, 0, 1, 1});
    depth = Read(m_device->GetDepthStencilSurface());
    EXPECT_NEAR(depth[(20 * 64 + 5) * 4], 0.5f, 0.001f);
    EXPECT_NEAR(depth[(20 * 64 + 60) * 4], 0.6f, 0.001f);

    // Depth test off again: the far quad now covers the near one.
    m_device->SetRenderState(GpuRenderState::ZEnable, 0);
    // With the depth test off, the far quad at 0.9 is drawn over the nearer red.
    Draw(Quad(-1, 1, 1, -1, 0.9f, 0xFF00FF00), false);
    ExpectPixel(Read(back), 64, 5, 20, {0, 1, 0, 1});
}

// The device binds a texture unit only when its texture changed. Uploads
// bind on unit 0 and deleting a texture unbinds it (its name may come back
// for a new one): each draw still samples the textures set for it.
TEST_F(GlGpuDeviceTest, EachDrawSamplesItsTextureWhateverUploadsAndDeletionsDidBetween)
{
    // Makes a 1 x 1 dynamic ARGB texture from one 32-bit texel, written with a 4-byte row pitch.
    const auto solid = [this](uint32_t argb)
    {
        std::unique_ptr<GpuTexture> texture;
        EXPECT_EQ(m_device->CreateTexture(1, 1, 1, kGpuUsageDynamic, GpuFormat::A8R8G8B8, texture), kGpuOk);
        EXPECT_EQ(m_device->WriteTexture(texture.get(), &argb, 4), kGpuOk);
        return texture;
    };
    // Draws a full-screen white-tinted textured quad and returns pixel (0, 0). Since 0 and 255
    // read back as exactly 0.0 and 1.0, the results are compared exactly.
    const auto drawn = [this](GpuTexture* texture)
    {
        m_device->SetTexture(0, texture);
        Draw(Quad(-1, 1, 1, -1, 0.5f, 0xFFFFFFFF), true);
        const std::vector<float> pixels = Read(m_device->GetBackBuffer());
        return std::array<float, 4>{pixels[0], pixels[1], pixels[2], pixels[3]};
    };
    // The depth test is off because every draw covers the same pixels at the same z.
    m_device->SetRenderState(GpuRenderState::ZEnable, 0);
    for (const bool caching : {true, false})
    {
        SCOPED_TRACE(caching ? "state cache on" : "state cache off");
        // Runs the same sequence with the device's state cache on and off.
        m_device->SetStateCaching(caching);
        std::unique_ptr<GpuTexture> red = solid(0xFFFF0000);
        EXPECT_EQ(drawn(red.get()), (std::array<float, 4>{1, 0, 0, 1}));
        // Uploading green binds it on unit 0, so the next draw of red must bind red again even if
        // unit 0 was last set to red.
        std::unique_ptr<GpuTexture> green = solid(0xFF00FF00);
        EXPECT_EQ(drawn(red.get()), (std::array<float, 4>{1, 0, 0, 1})) << "after another texture's upload";
        EXPECT_EQ(drawn(green.get()), (std::array<float, 4>{0, 1, 0, 1}));
        // Deletes green while it is still set on unit 0. The blue texture created next may receive
        // its name.
        green.reset();
        std::unique_ptr<GpuTexture> blue = solid(0xFF0000FF);
        EXPECT_EQ(drawn(blue.get()), (std::array<float, 4>{0, 0, 1, 1})) << "after the bound one was deleted";
        // Clears unit 0 before this iteration's textures are destroyed at the end of the loop
        // body.
        m_device->SetTexture(0, nullptr);
    }
    // Leaves the device with caching switched back on.
    m_device->SetStateCaching(true);
}

// Two programs share the constant registers; each draw must see every change
// made since that program last drew, even when the other program drew in
// between (it has sent those registers to itself only), and whether or not
// the device caches what it sent.
TEST_F(GlGpuDeviceTest, EachProgramSeesEveryConstantChangeSinceItsLastDraw)
{
    // Two programs that share pixel constant register 0. The second also reads register 200.
    std::unique_ptr<GpuShader> first;
    std::unique_ptr<GpuShader> second;
    ASSERT_EQ(m_device->CreatePixelShader("void main() { DrixOutputColour(drix_PS[0]); }", first), kGpuOk);
    ASSERT_EQ(
        m_device->CreatePixelShader("void main() { DrixOutputColour(drix_PS[0] + drix_PS[200]); }", second),
        kGpuOk);
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    // Blue has alpha 0, so adding it to an opaque colour keeps the alpha at 1.
    const float blue[4] = {0, 0, 1, 0};
    const float none[4] = {0, 0, 0, 0};
    // Eight columns of 8 pixels, each drawn by one program after the changes listed.
    const struct
    {
        const float* c0;
        const float* c200;
        bool secondProgram;
        // Each step is applied before its column's draw: step 2's green in c0 must reach the first
        // program in step 3, even though only the second program drew in between. Step 4 gives
        // green plus blue = {0, 1, 1, 1}. Step 6 resets c200 while the first program draws, and
        // step 7's second program must see that reset.
        std::array<float, 4> want;
    } steps[] = {
        {red, none, false, {1, 0, 0, 1}},     {nullptr, nullptr, true, {1, 0, 0, 1}},
        {green, nullptr, true, {0, 1, 0, 1}}, {nullptr, nullptr, false, {0, 1, 0, 1}},
        {nullptr, blue, true, {0, 1, 1, 1}},  {nullptr, nullptr, false, {0, 1, 0, 1}},
        {red, none, false, {1, 0, 0, 1}},     {nullptr, nullptr, true, {1, 0, 0, 1}},
    };
    m_device->SetRenderState(GpuRenderState::ZEnable, 0);
    for (bool caching : {true, false})
    {
        m_device->SetStateCaching(caching);
        // Each pass starts from black, so the second pass cannot pass on the colours left by the
        // first.
        ASSERT_EQ(m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0), kGpuOk);
        for (size_t i = 0; i < std::size(steps); ++i)
        {
            if (steps[i].c0 != nullptr)
                m_device->SetPixelShaderConstantF(0, steps[i].c0, 1);
            if (steps[i].c200 != nullptr)
                m_device->SetPixelShaderConstantF(200, steps[i].c200, 1);
            m_device->SetVertexDeclaration(m_declaration.get());
            m_device->SetVertexShader(m_vertexShader.get());
            m_device->SetPixelShader(steps[i].secondProgram ? second.get() : first.get());
            // Column i starts at clip x -1 + 0.25i and is 0.25 wide, which is 8 of the 64 pixels.
            // Its centre is pixel column 8i + 4, the one checked below.
            const float left = -1.0f + 0.25f * static_cast<float>(i);
            const std::vector<Vertex> quad = Quad(left, 1, left + 0.25f, -1, 0.5f, 0xFFFFFFFF);
            // Draws 2 triangles directly rather than through Draw, so that the chosen program
            // stays bound instead of the colour shader.
            ASSERT_EQ(m_device->DrawPrimitiveUp(2, quad.data(), sizeof(Vertex)), kGpuOk);
        }
        const std::vector<float> colour = Read(m_device->GetBackBuffer());
        for (size_t i = 0; i < std::size(steps); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i) + (caching ? ", caching" : ", no caching"));
            ExpectPixel(colour, 64, static_cast<uint32_t>(i * 8 + 4), 20, steps[i].want);
        }
    }
}

// A second clear of an untouched depth surface may be left out; anything
// that wrote the depth in between makes it a real clear again.
TEST_F(GlGpuDeviceTest, ADepthClearAfterADrawACopyOrAPartialClearStillClears)
{
    // depth is the surface under test. near is an 8 x 8 source filled with 0.5 for the copy step.
    std::unique_ptr<GpuTexture> depth;
    std::unique_ptr<GpuTexture> near;
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, kGpuUsageDepthStencil, GpuFormat::D16, depth), kGpuOk);
    ASSERT_EQ(m_device->CreateTexture(8, 8, 1, kGpuUsageDepthStencil, GpuFormat::D16, near), kGpuOk);
    // No colour target is bound, so every touch works on depth alone.
    m_device->SetRenderTarget(nullptr);
    m_device->SetDepthStencilSurface(near->GetSurfaceLevel(0));
    ASSERT_EQ(m_device->Clear(kGpuClearDepth, 0, 0.5f, 0), kGpuOk);
    // The whole-surface viewport, restored after each touch so that every clear spans all 8 x 8
    // pixels.
    const GpuViewport whole{0, 0, 8, 8, 0, 1};
    const std::vector<std::pair<const char*, std::function<void()>>> touches = {
        {"a draw", [&] { Draw(Quad(-1, 1, 1, -1, 0.25f, 0xFFFFFFFF), false); }},
        {"a copy onto it",
         [&] { m_device->StretchRect(near->GetSurfaceLevel(0), depth->GetSurfaceLevel(0)); }},
        {"a clear of part of it",
         [&]
         {
             // Clears only the top 4 rows to 0.75.
             m_device->SetViewport({0, 0, 8, 4, 0, 1});
             m_device->Clear(kGpuClearDepth, 0, 0.75f, 0);
             m_device->SetViewport(whole);
         }},
    };
    for (const auto& touch : touches)
    {
        SCOPED_TRACE(touch.first);
        // depth is bound again after each touch, so the clears below always go to it whatever the
        // touch left bound.
        m_device->SetDepthStencilSurface(depth->GetSurfaceLevel(0));
        m_device->SetViewport(whole);
        // The first clear leaves depth untouched at 1.0. The touch then writes 0.25, 0.5 or 0.75
        // into it.
        ASSERT_EQ(m_device->Clear(kGpuClearDepth, 0, 1.0f, 0), kGpuOk);
        touch.second();
        m_device->SetDepthStencilSurface(depth->GetSurfaceLevel(0));
        m_device->SetViewport(whole);
        // This second clear must really happen: if it were skipped, the touched values would
        // remain.
        ASSERT_EQ(m_device->Clear(kGpuClearDepth, 0, 1.0f, 0), kGpuOk);
        const std::vector<float> pixels = Read(depth->GetSurfaceLevel(0));
        // Pixel (1, 1) lies in the top half, where the partial clear wrote. Pixel (6, 6) lies in
        // the bottom half, where the draw and the copy wrote.
        EXPECT_NEAR(pixels[(1 * 8 + 1) * 4], 1.0f, 0.001f);
        EXPECT_NEAR(pixels[(6 * 8 + 6) * 4], 1.0f, 0.001f);
    }
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->SetDepthStencilSurface(m_device->GetDepthStencilSurface());
}

TEST_F(GlGpuDeviceTest, OffscreenColourTargetSharesTheBoundDepthSurface)
{
    // Fills the device depth with 1.0, then the left half stores 0.2 from this draw.
    m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0);
    Draw(Quad(-1, 1, 0, -1, 0.2f, 0xFFFFFFFF), false); // near depth on the left half
    std::unique_ptr<GpuTexture> target;
    // The target is the same 64 x 48 size as the back buffer, so it can be drawn together with the
    // device's depth surface.
    ASSERT_EQ(m_device->CreateTexture(64, 48, 1, kGpuUsageRenderTarget, GpuFormat::A8R8G8B8, target), kGpuOk);
    m_device->SetRenderTarget(target->GetSurfaceLevel(0));
    // Clears colour only, so the 0.2 depths from the back-buffer pass stay in place.
    m_device->Clear(kGpuClearTarget, 0xFF000000, 1.0f, 0);
    Draw(Quad(-1, 1, 1, -1, 0.6f, 0xFFFF0000), false); // far: hidden on the left
    const std::vector<float> pixels = Read(target->GetSurfaceLevel(0));
    // On the left the 0.6 quad is behind 0.2 and fails the depth test. On the right it is nearer
    // than the cleared 1.0 and is drawn.
    ExpectPixel(pixels, 64, 10, 20, {0, 0, 0, 1});
    ExpectPixel(pixels, 64, 50, 20, {1, 0, 0, 1});
    m_device->SetRenderTarget(m_device->GetBackBuffer());
}

TEST_F(GlGpuDeviceTest, TexturedQuadFromEachFileFormatMatchesTheImage)
{
    const uint32_t size = 16;
    // A 16 x 16 Rgba picture indexed by y * size + x. It is the expected result for every file
    // format.
    const auto picture = TestImages::Quadrants(size, size);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        float tolerance;
    };
    // JPEG is lossy, so it gets the widest tolerance. The two DDS cases differ only in how many
    // mip levels the file holds.
    const Case cases[] = {
        {"tga", TestImages::MakeTga(picture, size, size), 0.01f},
        {"jpeg", TestImages::MakeJpeg(picture, size, size), 0.06f},
        {"dds one level", TestImages::MakeDxt1Dds(picture, size, size, 1), 0.02f},
        {"dds full chain", TestImages::MakeDxt1Dds(picture, size, size, 5), 0.02f},
    };
    std::unique_ptr<GpuTexture> target;
    ASSERT_EQ(m_device->CreateTexture(size, size, 1, kGpuUsageRenderTarget, GpuFormat::A8R8G8B8, target),
              kGpuOk);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GpuTexture> texture;
        GpuImageInfo info;
        ASSERT_EQ(m_device->CreateTextureFromFileInMemory(c.file.data(), c.file.size(), texture, &info),
                  kGpuOk);
        EXPECT_EQ(info.width, size);
        // A 16 x 16 image has 5 levels (16, 8, 4, 2 and 1), and each case, including the one-level
        // DDS, is expected to give all 5.
        EXPECT_EQ(texture->GetLevelCount(), 5u);
        m_device->SetRenderTarget(target->GetSurfaceLevel(0));
        m_device->SetDepthStencilSurface(nullptr);
        m_device->Clear(kGpuClearTarget, 0, 1.0f, 0);
        m_device->SetTexture(0, texture.get());
        m_device->SetSamplerState(0, GpuSamplerState::MinFilter, kGpuFilterLinear);
        m_device->SetSamplerState(0, GpuSamplerState::MagFilter, kGpuFilterLinear);
        m_device->SetSamplerState(0, GpuSamplerState::AddressU, kGpuAddressClamp);
        m_device->SetSamplerState(0, GpuSamplerState::AddressV, kGpuAddressClamp);
        // Texel-exact quad with the classic half-pixel shift: linear sampling
        // then hits texel centres and gives back the texels unblended.
        const float dx = 1.0f / size;
        Draw(Quad(-1 - dx, 1 + dx, 1 - dx, -1 + dx, 0.5f, 0xFFFFFFFF), true);
        m_device->SetTexture(0, nullptr);
        const std::vector<float> pixels = Read(target->GetSurfaceLevel(0));
        // Samples every third texel in both directions: 6 x 6 = 36 checks per format, with alpha
        // expected to be 1.
        for (uint32_t y = 0; y < size; y += 3)
            for (uint32_t x = 0; x < size; x += 3)
            {
                const TestImages::Rgba want = picture[y * size + x];
                ExpectPixel(pixels, size, x, y, {want.r / 255.0f, want.g / 255.0f, want.b / 255.0f, 1.0f},
                            c.tolerance);
            }
    }
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->SetDepthStencilSurface(m_device->GetDepthStencilSurface());
}

TEST_F(GlGpuDeviceTest, WrittenTexelsAreSampledAtTheirPlaceWhateverTheRowPitch)
{
    // The 6-pixel width puts each texel row on a non-multiple-of-4 boundary for A8, and rows are
    // also padded below.
    const uint32_t width = 6, height = 4; // odd sizes: rows are not 4-byte aligned
    std::unique_ptr<GpuTexture> target;
    ASSERT_EQ(m_device->CreateTexture(width, height, 1, kGpuUsageRenderTarget, GpuFormat::A8R8G8B8, target),
              kGpuOk);
    struct Case
    {
        GpuFormat format;
        uint32_t texelBytes;
    };
    for (const Case c : {Case{GpuFormat::A8, 1}, Case{GpuFormat::A8R8G8B8, 4}})
    {
        SCOPED_TRACE(c.texelBytes);
        std::unique_ptr<GpuTexture> texture;
        ASSERT_EQ(m_device->CreateTexture(width, height, 1, kGpuUsageDynamic, c.format, texture), kGpuOk);
        // The pitch is 5 texels wider than the row: 11 bytes for A8 and 44 bytes for ARGB. The
        // padding holds 0xEE, which must never be sampled.
        const uint32_t pitch = width * c.texelBytes + 5 * c.texelBytes;
        std::vector<uint8_t> texels(static_cast<size_t>(pitch) * height, 0xEE);
        // Each texel's value (every byte of it) is 10 * x + 40 * y.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                for (uint32_t b = 0; b < c.texelBytes; ++b)
                    texels[y * pitch + x * c.texelBytes + b] = static_cast<uint8_t>(10 * x + 40 * y);
        // A pitch one byte shorter than a row (5 or 23 bytes) must be rejected.
        EXPECT_EQ(m_device->WriteTexture(texture.get(), texels.data(), width * c.texelBytes - 1),
                  kGpuInvalidCall);
        ASSERT_EQ(m_device->WriteTexture(texture.get(), texels.data(), pitch), kGpuOk);

        m_device->SetRenderTarget(target->GetSurfaceLevel(0));
        m_device->SetDepthStencilSurface(nullptr);
        m_device->Clear(kGpuClearTarget, 0, 1.0f, 0);
        m_device->SetTexture(0, texture.get());
        // Point filtering returns single texels unblended.
        m_device->SetSamplerState(0, GpuSamplerState::MinFilter, kGpuFilterPoint);
        m_device->SetSamplerState(0, GpuSamplerState::MagFilter, kGpuFilterPoint);
        // Texel-exact with the classic half-pixel shift.
        const float dx = 1.0f / width, dy = 1.0f / height;
        Draw(Quad(-1 - dx, 1 + dy, 1 - dx, -1 + dy, 0.5f, 0xFFFFFFFF), true);
        m_device->SetTexture(0, nullptr);
        const std::vector<float> pixels = Read(target->GetSurfaceLevel(0));
        // Channel 3 is alpha. A8 keeps its value there, and ARGB texels repeat the same byte, so
        // alpha also holds the value. A tolerance of 0.003 is below one 8-bit step of 1 / 255.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                EXPECT_NEAR(pixels[(y * width + x) * 4 + 3], (10 * x + 40 * y) / 255.0f, 0.003f)
                    << "texel (" << x << ", " << y << ")";
    }
    std::unique_ptr<GpuTexture> depth;
    // This texture is created with kGpuUsageNone.
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, kGpuUsageNone, GpuFormat::R32F, depth), kGpuOk);
    const float values[16] = {};
    // 16 bytes is exactly one row of four floats, so the rejection the test expects does not come
    // from the pitch.
    EXPECT_EQ(m_device->WriteTexture(depth.get(), values, 16), kGpuInvalidCall);
    // Restores the device's own colour and depth surfaces.
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->SetDepthStencilSurface(m_device->GetDepthStencilSurface());
}

TEST_F(GlGpuDeviceTest, ImagesAreRaisedToPowersOfTwo)
{
    // A 6 x 10 image, neither side a power of two.
    const auto picture = TestImages::Quadrants(6, 10);
    const auto file = TestImages::MakeTga(picture, 6, 10);
    std::unique_ptr<GpuTexture> texture;
    GpuImageInfo info;
    ASSERT_EQ(m_device->CreateTextureFromFileInMemory(file.data(), file.size(), texture, &info), kGpuOk);
    // info keeps the file's own size, not the size of the texture created from it.
    EXPECT_EQ(info.width, 6u);
    EXPECT_EQ(info.height, 10u);
    // The sizes are raised to 8 x 16. The level count of 5 follows from the larger side: 16, 8, 4,
    // 2, 1.
    EXPECT_EQ(texture->GetWidth(), 8u);
    EXPECT_EQ(texture->GetHeight(), 16u);
    EXPECT_EQ(texture->GetLevelCount(), 5u);
    // Eight bytes that the test expects CreateTextureFromFileInMemory to reject as no readable
    // image.
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(m_device->CreateTextureFromFileInMemory(junk, sizeof(junk), texture, nullptr), kGpuInvalidCall);
}

TEST_F(GlGpuDeviceTest, MultisampledTargetResolvesIntoItsTexture)
{
    std::unique_ptr<GpuSurface> msaa;
    std::unique_ptr<GpuSurface> msaaDepth;
    std::unique_ptr<GpuTexture> texture;
    // Colour and depth surfaces with 4 samples each, which StretchRect later resolves into a
    // single-sample texture.
    ASSERT_EQ(m_device->CreateRenderTarget(16, 16, GpuFormat::A8R8G8B8, 4, msaa), kGpuOk);
    ASSERT_EQ(m_device->CreateDepthStencilSurface(16, 16, GpuFormat::D24S8, 4, msaaDepth), kGpuOk);
    ASSERT_EQ(m_device->CreateTexture(16, 16, 1, kGpuUsageRenderTarget, GpuFormat::A8R8G8B8, texture),
              kGpuOk);
    m_device->SetRenderTarget(msaa.get());
    m_device->SetDepthStencilSurface(msaaDepth.get());
    m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0);
    m_device->SetRenderState(GpuRenderState::CullMode, kGpuCullNone);
    // One triangle across the diagonal: edge pixels get partial coverage.
    const std::vector<Vertex> triangle = {
        {-1, 1, 0.5f, 0xFFFFFFFF, 0, 0}, {1, 1, 0.5f, 0xFFFFFFFF, 0, 0}, {-1, -1, 0.5f, 0xFFFFFFFF, 0, 0}};
    // The triangle covers the upper-left half of the target. (2, 2) is fully inside it and (13,
    // 13) is fully outside.
    Draw(triangle, false);
    ASSERT_EQ(m_device->StretchRect(msaa.get(), texture->GetSurfaceLevel(0)), kGpuOk);
    const std::vector<float> pixels = Read(texture->GetSurfaceLevel(0));
    ExpectPixel(pixels, 16, 2, 2, {1, 1, 1, 1});
    ExpectPixel(pixels, 16, 13, 13, {0, 0, 0, 1});
    int partial = 0;
    // Counts pixels whose red channel lies strictly between 0.1 and 0.9. The 16-pixel diagonal
    // should give more than 8 of them.
    for (size_t i = 0; i < 16 * 16; ++i)
        if (pixels[i * 4] > 0.1f && pixels[i * 4] < 0.9f)
            ++partial;
    EXPECT_GT(partial, 8) << "the diagonal should be antialiased";
    m_device->SetRenderTarget(m_device->GetBackBuffer());
    m_device->SetDepthStencilSurface(m_device->GetDepthStencilSurface());
}

TEST_F(GlGpuDeviceTest, BuffersDrawIndexedWithStateBlocksRestoringState)
{
    std::unique_ptr<GpuBuffer> vertices;
    std::unique_ptr<GpuBuffer> indexBuffer;
    // Both buffers are larger than the data written into them, so only the locked ranges are
    // written.
    ASSERT_EQ(m_device->CreateVertexBuffer(4096, kGpuUsageWriteOnly, vertices), kGpuOk);
    ASSERT_EQ(m_device->CreateIndexBuffer(1024, kGpuUsageWriteOnly | kGpuUsageDynamic, indexBuffer), kGpuOk);
    void* data = nullptr;
    // Writes the four corners at byte 96, which is where DrawIndexedQuad's stream offset points.
    ASSERT_EQ(m_device->Lock(vertices.get(), 96, sizeof(Vertex) * 4, kGpuLockNoSysLock, &data), kGpuOk);
    std::memcpy(data, kBlueCorners.data(), sizeof(Vertex) * 4);
    ASSERT_EQ(m_device->Unlock(vertices.get()), kGpuOk);
    // Writes 6 indices at byte 12, which is why both draws below start at index 6.
    ASSERT_EQ(m_device->Lock(indexBuffer.get(), 12, sizeof(kCornerIndices), kGpuLockDiscard, &data), kGpuOk);
    std::memcpy(data, kCornerIndices, sizeof(kCornerIndices));
    ASSERT_EQ(m_device->Unlock(indexBuffer.get()), kGpuOk);

    std::unique_ptr<GpuStateBlock> block;
    // The block is created before colour writes are turned off. Applying it must therefore turn
    // them back on.
    ASSERT_EQ(m_device->CreateStateBlock(block), kGpuOk);
    m_device->SetRenderState(GpuRenderState::ColourWriteEnable, 0);
    m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(DrawIndexedQuad(vertices.get(), indexBuffer.get(), 6), kGpuOk);
    // Float 2 of pixel (10, 10) is its blue channel. It stays 0 after the clear to black, because
    // the masked draw wrote nothing.
    EXPECT_NEAR(Read(m_device->GetBackBuffer())[(10 * 64 + 10) * 4 + 2], 0.0f, 0.01f); // writes off
    // Applying the block restores the captured states, including colour writes.
    ASSERT_EQ(m_device->ApplyStateBlock(block.get()), kGpuOk);
    ASSERT_EQ(DrawIndexedQuad(vertices.get(), indexBuffer.get(), 6), kGpuOk);
    // Colour 0xFF0000FF is blue: the colour bytes are read as B, G, R, A.
    ExpectPixel(Read(m_device->GetBackBuffer()), 64, 10, 10, {0, 0, 1, 1});
    // 4000 + 200 runs past the buffer's 4096 bytes, so the lock must fail.
    EXPECT_EQ(m_device->Lock(vertices.get(), 4000, 200, 0, &data), kGpuInvalidCall);
}

// A static buffer keeps no copy on the CPU: a lock that writes only part of
// its range leaves what an earlier lock wrote there, and an index buffer
// written in pieces draws whole.
TEST_F(GlGpuDeviceTest, AStaticBufferWrittenInPiecesKeepsEveryPiece)
{
    std::unique_ptr<GpuBuffer> vertices;
    std::unique_ptr<GpuBuffer> indexBuffer;
    ASSERT_EQ(m_device->CreateVertexBuffer(4096, kGpuUsageWriteOnly, vertices), kGpuOk);
    ASSERT_EQ(m_device->CreateIndexBuffer(64, kGpuUsageWriteOnly, indexBuffer), kGpuOk);
    EXPECT_EQ(vertices->GetSize(), 4096u);
    void* data = nullptr;
    // The first lock writes vertices 0 and 1 at byte 96.
    ASSERT_EQ(m_device->Lock(vertices.get(), 96, sizeof(Vertex) * 2, 0, &data), kGpuOk);
    std::memcpy(data, kBlueCorners.data(), sizeof(Vertex) * 2);
    ASSERT_EQ(m_device->Unlock(vertices.get()), kGpuOk);
    // The whole quad locked, only its second half written.
    ASSERT_EQ(m_device->Lock(vertices.get(), 96, sizeof(Vertex) * 4, 0, &data), kGpuOk);
    // The data pointer addresses the start of the locked range, so the last two vertices go 48
    // bytes into it and the first 48 bytes are not written.
    std::memcpy(static_cast<uint8_t*>(data) + sizeof(Vertex) * 2, kBlueCorners.data() + 2,
                sizeof(Vertex) * 2);
    ASSERT_EQ(m_device->Unlock(vertices.get()), kGpuOk);
    for (uint32_t half = 0; half < 2; ++half)
    {
        // Each piece is three 2-byte indices: first 0, 1, 2 at byte 0, then 2, 1, 3 at byte 6.
        ASSERT_EQ(m_device->Lock(indexBuffer.get(), half * 6, 6, 0, &data), kGpuOk);
        std::memcpy(data, kCornerIndices + half * 3, 6);
        ASSERT_EQ(m_device->Unlock(indexBuffer.get()), kGpuOk);
    }

    m_device->Clear(kGpuClearTarget | kGpuClearDepth, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(DrawIndexedQuad(vertices.get(), indexBuffer.get(), 0), kGpuOk);
    const std::vector<float> pixels = Read(m_device->GetBackBuffer());
    // Pixel (10, 10) is drawn by the first triangle and needs vertices 0 and 1 from the first
    // vertex lock.
    ExpectPixel(pixels, 64, 10, 10, {0, 0, 1, 1});
    // Pixel (53, 40) is drawn only by the second triangle, which needs the second index piece and
    // vertex 3 from the second lock.
    ExpectPixel(pixels, 64, 53, 40, {0, 0, 1, 1});
}

TEST_F(GlGpuDeviceTest, ResetResizesTheBackBufferAndRestoresDefaultStates)
{
    GpuPresentParameters parameters;
    parameters.width = 32;
    parameters.height = 16;
    // Resets the device to a 32 x 16 back buffer.
    ASSERT_EQ(m_device->Reset(parameters), kGpuOk);
    EXPECT_EQ(m_device->GetBackBuffer()->GetWidth(), 32u);
    // The device depth surface is resized along with the back buffer.
    EXPECT_EQ(m_device->GetDepthStencilSurface()->GetHeight(), 16u);
    m_device->Clear(kGpuClearTarget, 0xFFFF0000, 1.0f, 0);
    EXPECT_EQ(m_device->Present(), kGpuOk);
    GpuCaps caps;
    ASSERT_EQ(m_device->GetCaps(caps), kGpuOk);
    // Caps must report a maximum texture width of at least 2048.
    EXPECT_GE(caps.maxTextureWidth, 2048u);
}

// Runs on the test's own thread without the fixture and checks the CPU affinity of the threads
// created during device construction.
TEST(GlGpuDeviceThreads, TheDriversThreadsRunOnTheWholeMaskWhileTheCreatorStaysPinned)
{
    // The test's thread is pinned as the game's main thread is, and gets its
    // mask back at the end. (SDL keeps data per thread that it frees only for
    // the thread that quits it, so the device is made here, not on a worker.)
    cpu_set_t ownMask;
    CPU_ZERO(&ownMask);
    // Saves this thread's mask so that it can be restored after pinning.
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof(ownMask), &ownMask), 0);
    // Records the processor count before pinning. Every driver thread is expected to get exactly
    // this many processors.
    const int whole = ThreadMasks::CpuCount();
    ASSERT_GE(PinToFirstCpu(), 0);

    // Threads that already exist are excluded, so only the ones started during creation are
    // checked.
    const std::set<pid_t> before = ThreadMasks::ThreadIds();
    GlDeviceSettings settings;
    settings.title = "thread test";
    settings.present.width = 32;
    settings.present.height = 32;
    GpuResult result = kGpuOk;
    std::string error;
    std::unique_ptr<GpuDevice> device = CreateGlGpuDevice(settings, result, error);
    std::vector<int> startedCpus;
    for (pid_t id : ThreadMasks::ThreadIds())
        if (before.count(id) == 0)
            startedCpus.push_back(ThreadMasks::CpuCount(id));
    // Read before the device is destroyed: creating the device must leave this thread pinned to
    // one processor.
    const int creatorCpus = ThreadMasks::CpuCount();
    // The device is destroyed and the mask restored before any ASSERT, so that a failing assertion
    // cannot return with the thread still pinned.
    device.reset();
    pthread_setaffinity_np(pthread_self(), sizeof(ownMask), &ownMask);

    ASSERT_TRUE(result == kGpuOk) << "No OpenGL device: " << error;
    // llvmpipe, which the tests draw with, starts a drawing thread for each
    // processor it sees; pinned, it would see one and start none.
    if (whole > 1)
    {
        // With more than one processor, the driver is expected to start at least one thread per
        // processor.
        EXPECT_GE(static_cast<int>(startedCpus.size()), whole)
            << "the driver started too few drawing threads";
    }
    // Every thread started during creation must run on the whole mask, not on the creator's single
    // processor.
    EXPECT_EQ(startedCpus, std::vector<int>(startedCpus.size(), whole));
    EXPECT_EQ(creatorCpus, 1);
}

} // namespace
