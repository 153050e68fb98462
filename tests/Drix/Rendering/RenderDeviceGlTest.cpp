// The device over OpenGL, end to end: geometry in static and dynamic buffers
// drawn with state words into pooled targets, read back by pixels.

#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/TextureTable.h"

#include "Core/FatalError.h"

#include <gtest/gtest.h>

namespace
{

// Each vertex passes its colour and texture coordinate through unchanged, and the position goes
// through DrixOutputPosition, so the clip-space corners MakeQuad writes land where its comment
// says.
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

// The output is texel times vertex colour times drix_PS[0]. Draw sets drix_PS[0] to white, so with
// a white vertex colour the read-back pixel is the texel itself.
const char* const kPixelShader = R"(
uniform sampler2D drix_Sampler0;
in vec4 vColour;
in vec2 vUv;
void main() { DrixOutputColour(texture(drix_Sampler0, vUv) * vColour * drix_PS[0]); }
)";

std::string s_fatal;
// Keeps the last fatal error so that a failed SetUp can print it. Returning 0 lets the reporting
// code carry on.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

class RenderDeviceGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler is swapped in before anything that can raise a fatal error, and TearDown
        // restores the previous one last.
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "render device test";
        settings.width = 64;
        settings.height = 64;
        m_owner = CreateRenderDevice(settings);
        // Without an OpenGL context no device is made, and the recorded fatal message says why.
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        Platform::GpuDevice* gpu = m_device->GetGpuDevice();
        ASSERT_EQ(gpu->CreateVertexShader(kVertexShader, m_vs), Platform::kGpuOk);
        ASSERT_EQ(gpu->CreatePixelShader(kPixelShader, m_ps), Platform::kGpuOk);
    }
    // Releases in the reverse order of SetUp: the shaders before the device that made them, and
    // the device before the resource managers.
    void TearDown() override
    {
        m_vs.reset();
        m_ps.reset();
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // A quad over the left half of clip space, counter-clockwise on screen
    // when ccw is set, in a geometry of the given buffer kind.
    GeometryPart* MakeQuad(uint32_t kind, bool ccw, uint32_t colour)
    {
        GeometryGroup* group = m_device->GetGeometryGroup();
        // Each geometry gets a fresh id from NewId. 0x01 | 0x04 | 0x10 is 0x15, the same mask Draw
        // passes for the shader program and the vertex attributes.
        m_geometry = group->CreateGeometry(StringId(NewId()), 4, 0x01 | 0x04 | 0x10, kind, true, Aabb());
        VertexData* v = m_geometry->GetVertexData();
        const Vector3 corners[4] = {{-1, 1, 0.5f}, {0, 1, 0.5f}, {-1, -1, 0.5f}, {0, -1, 0.5f}};
        for (int i = 0; i < 4; ++i)
        {
            v->GetPositions()[i] = corners[i];
            v->GetColours(0)[i] = colour;
            // u = x + 1 and v = (1 - y) / 2, so the top-left corner (-1, 1) gets (0, 0) and the
            // bottom-right corner (0, -1) gets (1, 1). The whole texture spans the quad.
            v->GetTexCoords(0)[i] = {corners[i].x + 1.0f, (1.0f - corners[i].y) / 2.0f};
        }
        // The part comes from m_geometry, which the next MakeQuad reassigns, so each returned part
        // is drawn before another quad is made.
        GeometryPart* part = m_geometry->CreateIndexData(2, kind, true);
        // Counter-clockwise on screen: top-left, bottom-left, top-right.
        const uint16_t front[6] = {0, 2, 1, 1, 2, 3};
        // These are the same two triangles with the winding reversed: top-left, top-right,
        // bottom-left.
        const uint16_t back[6] = {0, 1, 2, 1, 3, 2};
        std::copy(ccw ? front : back, (ccw ? front : back) + 6, part->GetIndexData()->GetIndices());
        // Uploading comes only after every vertex and index has been written.
        group->UploadVertices(*v);
        group->UploadIndices(*part->GetIndexData());
        return part;
    }

    void Draw(GeometryPart* part, RenderStateWord word, Texture* texture)
    {
        m_device->SetShaderProgram({m_vs.get(), m_ps.get(), 0x15});
        m_device->SetVertexAttributes(0x15);
        m_device->SetRenderStateWord(word);
        // Stage 0 is bound with a fixed sampler word whose low bits repeat the 0x15 mask.
        m_device->SetTexture(0, (2u << 6) | (2u << 9) | 0x15u, texture);
        const float white[4] = {1, 1, 1, 1};
        m_device->SetPixelShaderVector(0, white);
        m_device->DrawGeometryPart(part);
    }

    std::vector<float> Read(const RenderTargetRef& target)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        return pixels;
    }

    static uint64_t NewId()
    {
        // The first call returns 101 and each later call returns one more, so no two quads share a
        // name during the program run.
        static uint64_t next = 100;
        return ++next;
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    std::unique_ptr<Platform::GpuShader> m_vs;
    std::unique_ptr<Platform::GpuShader> m_ps;
    GeometryRef m_geometry;
};

TEST_F(RenderDeviceGlTest, StaticAndDynamicGeometryDrawWithWordZeroCullingClockwiseTriangles)
{
    RenderTargetRef target =
        m_device->GetRenderTargetPool()->Create(MakeStringId("Target"), 32, 32, kTextureA8R8G8B8, 0, 1);
    for (uint32_t kind : {kBufferStatic, kBufferDynamic})
    {
        SCOPED_TRACE(kind);
        target->Begin(m_device);
        m_device->Clear({0, 0, 0, 1}, 7);
        Draw(MakeQuad(kind, false, 0xFF00FF00), 0, m_device->GetDefaultTexture(0)); // clockwise: culled
        // The index is (row * 32 + column) * 4 + channel. Row 16, column 8 lies inside the quad,
        // which covers columns 0 to 15, and channel 1 is green. Reading before End shows that the
        // culled quad left the cleared black.
        EXPECT_LT(Read(target)[(16 * 32 + 8) * 4 + 1], 0.1f);
        Draw(MakeQuad(kind, true, 0xFF00FF00), 0, m_device->GetDefaultTexture(0));
        target->End(m_device);
        const std::vector<float> pixels = Read(target);
        EXPECT_NEAR(pixels[(16 * 32 + 8) * 4 + 1], 1.0f, 0.02f) << "front face drawn in green";
        EXPECT_NEAR(pixels[(16 * 32 + 8) * 4 + 0], 0.0f, 0.02f);
        // Column 24 is in the right half, which no quad covers.
        EXPECT_NEAR(pixels[(16 * 32 + 24) * 4 + 1], 0.0f, 0.02f) << "right half untouched";
    }
    // Each pooled target a test creates is handed back before the test ends.
    m_device->GetRenderTargetPool()->Release(target.Get());
}

TEST_F(RenderDeviceGlTest, DefaultTexturesDecodeToTheirImages)
{
    RenderTargetRef target =
        m_device->GetRenderTargetPool()->Create(MakeStringId("Target"), 32, 32, kTextureA8R8G8B8, 0, 0);
    target->Begin(m_device);
    m_device->Clear({0, 0, 0, 1}, 1);
    Draw(MakeQuad(kBufferStatic, true, 0xFFFFFFFF), RenderWord::Make(0, 1, 0, kDepthOff, 0),
         m_device->GetDefaultTexture(0));
    std::vector<float> pixels = Read(target);
    // White vertex colour and white drix_PS[0] leave the texel as it is, so these are the default
    // texture's own channels.
    EXPECT_NEAR(pixels[(16 * 32 + 8) * 4 + 0], 252.0f / 255.0f, 0.01f);
    EXPECT_NEAR(pixels[(16 * 32 + 8) * 4 + 1], 1.0f, 0.01f);
    // The ramp over u: black at the left edge, about half at the middle of the quad.
    Draw(MakeQuad(kBufferStatic, true, 0xFFFFFFFF), RenderWord::Make(0, 1, 0, kDepthOff, 0),
         m_device->GetDefaultTexture(2));
    pixels = Read(target);
    // A pixel centre in column c has u = (c + 0.5) / 16. Column 0 gives about 0.03, column 8 about
    // 0.53 and column 15 about 0.97, which the three bounds check.
    EXPECT_LT(pixels[(16 * 32 + 0) * 4], 0.1f);
    EXPECT_NEAR(pixels[(16 * 32 + 8) * 4], 0.5f, 0.08f);
    EXPECT_GT(pixels[(16 * 32 + 15) * 4], 0.9f);
    target->End(m_device);
    m_device->GetRenderTargetPool()->Release(target.Get());
}

TEST_F(RenderDeviceGlTest, MultisampledPooledTargetResolvesAtEnd)
{
    RenderTargetRef target =
        m_device->GetRenderTargetPool()->Create(MakeStringId("Msaa"), 32, 32, kTextureA8R8G8B8, 2, 1);
    target->Begin(m_device);
    m_device->Clear({0, 0, 1, 1}, 7);
    target->End(m_device);
    // Row 5, column 5, channel 2 is blue. It holds the clear colour only once End has resolved the
    // multisampled surface into the texture.
    EXPECT_NEAR(Read(target)[(5 * 32 + 5) * 4 + 2], 1.0f, 0.01f);
    m_device->GetRenderTargetPool()->Release(target.Get());
    // After the release the texture table is empty, so the pooled target leaves none of its
    // textures behind.
    EXPECT_EQ(m_device->GetTextureTable()->GetCount(), 0u);
}

TEST_F(RenderDeviceGlTest, DisplayModeChangeResizesTheBackBuffer)
{
    // One call resizes the back buffer target, its viewport and the window together.
    m_device->SetDisplayMode(96, 48, 0, 0);
    EXPECT_EQ(m_device->GetBackBufferTarget()->GetWidth(), 96u);
    EXPECT_EQ(m_device->GetBackBufferTarget()->GetViewport().GetHeight(), 48u);
    EXPECT_EQ(m_device->GetWindow()->GetWidth(), 96);
    m_device->GetBackBufferTarget()->Begin(m_device);
    m_device->Clear({1, 0, 0, 1}, 1);
    EXPECT_EQ(m_device->Present(), Platform::kGpuOk);
    // Neither the mode change, the clear nor Present raised a fatal error.
    EXPECT_TRUE(s_fatal.empty()) << s_fatal;
}

} // namespace
