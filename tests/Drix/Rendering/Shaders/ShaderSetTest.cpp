// The scene programs: the device chooses the shadow technique; over OpenGL
// every program compiles and links, and each
// interaction program lights a small quad as the lighting formula says, with
// light 0 shadowed where a hand-filled shadow map holds a nearer caster.

#include "Rendering/Shaders/ShaderSet.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/BindMaterial.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/StaticBufferPool.h"
#include "Rendering/TextureTable.h"

#include "Core/FatalError.h"
#include "Drix/Rendering/RenderTestImages.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// One fatal report, kept so a test can check its code and message.
struct RecordedFatal
{
    int32_t code = 0;
    std::string message;
};
// Filled by RecordFatal; SetUp clears it, and the compile test clears it again between its three
// steps.
std::vector<RecordedFatal> s_fatals;

// Installed by SetUp as the fatal error handler; it stores each report and returns 0.
int RecordFatal(int32_t code, const char* message)
{
    s_fatals.push_back({code, message});
    return 0;
}

constexpr uint32_t kSize = 8;
constexpr uint32_t kShadowSize = 4;
// The caster at 0.2 lies nearer than the receiver at 0.5, so wherever the caster covers the map
// the shadowed programs must block light 0.
constexpr float kCasterDepth = 0.2f;
constexpr float kReceiverDepth = 0.5f;
constexpr SamplerWord kPointClamp = 0xA480;

// The scene: both lights far in front of the quad (diffuse 1), the camera far
// off at an angle whose cosine to the reflected light is 0.9, fog 0.25.
const float kCamera[4] = {435.889894f, 0.0f, -900.0f, 1.0f};
const float kLight0Colour[3] = {1.0f, 1.0f, 1.0f};
// Light 1 is green only, so the red and blue channels depend on light 0 and its shadow alone.
const float kLight1Colour[3] = {0.0f, 0.5f, 0.0f};
const float kAmbient[3] = {0.1f, 0.1f, 0.1f};
const float kFogColour[3] = {0.0f, 0.0f, 1.0f};
// Fraction of the way each channel is blended toward kFogColour in Expected.
constexpr float kFog = 0.25f;
// Texel values of the maps (8-bit).
const uint8_t kDiffuse[4] = {153, 102, 51, 128};
// Also bound as the shininess map, which the exponent comment in the first test relies on.
const uint8_t kSpecular[4] = {102, 102, 102, 255};
// Adds only to blue: 51 / 255 = 0.2.
const uint8_t kSelfIllumination[4] = {0, 0, 51, 255};

class ShaderSetGlTest : public ::testing::Test
{
protected:
    // The handler goes in first so any fatal report from creating the managers or the device lands
    // in s_fatals; the previous handler is kept for TearDown.
    void SetUp() override
    {
        s_fatals.clear();
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "shader set test";
        settings.width = 64;
        settings.height = 64;
        m_owner = CreateRenderDevice(settings);
        // Without a device the test stops here, before m_device is read.
        ASSERT_TRUE(m_owner) << "no OpenGL device";
        m_device = m_owner->Get();
    }
    // Undoes SetUp in reverse: geometries are dropped before the device owner is reset, the pools
    // and managers go after it, and the old handler comes back last.
    void TearDown() override
    {
        m_geometries.clear();
        m_owner.Reset();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    // Writes a 4 x 4 TGA of one repeated texel into memory and loads it through the texture table,
    // so any sampling of the texture returns that texel.
    TextureRef MakeTexture(const char* name, const uint8_t (&texel)[4])
    {
        TextureTable* table = m_device->GetTextureTable();
        TextureRef texture = table->AddTexture(StringId(name), 4, 4);
        std::vector<TestImages::Rgba> pixels(16, {texel[0], texel[1], texel[2], texel[3]});
        Vector<uint8_t> file;
        for (uint8_t byte : TestImages::MakeTga(pixels, 4, 4))
            file.PushBack(byte);
        table->CreateFromFileInMemory(texture, file);
        return texture;
    }

    // A quad over the whole clip space at the given depth (the left half only
    // when leftHalf), facing the camera, with both texture coordinate sets.
    GeometryPart* MakeQuad(float depth, bool leftHalf)
    {
        GeometryGroup* group = m_device->GetGeometryGroup();
        GeometryRef geometry =
            group->CreateGeometry(StringId(NextName()), 4, 0x0F, kBufferStatic, true, Aabb());
        // Held until TearDown clears the list, which happens before the device is released.
        m_geometries.push_back(geometry);
        VertexData* v = geometry->GetVertexData();
        const float right = leftHalf ? 0.0f : 1.0f;
        // With leftHalf the right edge is x = 0, covering x from -1 to 0; corners run top-left,
        // top-right, bottom-right, bottom-left, matching uvs so (0, 0) is the top-left.
        const Vector3 corners[4] = {{-1, 1, depth}, {right, 1, depth}, {right, -1, depth}, {-1, -1, depth}};
        const TexCoord uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
        {
            v->GetPositions()[i] = corners[i];
            // The -z normal faces the lights at z = -1000 and the camera at z = -900.
            v->GetNormals()[i] = {0, 0, -1};
            v->GetTexCoords(0)[i] = uvs[i];
            v->GetTexCoords(1)[i] = uvs[i];
        }
        // Two triangles, 0-1-2 and 0-2-3, split the quad along the diagonal from corner 0 to
        // corner 2.
        GeometryPart* part = geometry->CreateIndexData(2, kBufferStatic, true);
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        std::copy(indices, indices + 6, part->GetIndexData()->GetIndices());
        // Both uploads come after the loops, so the GPU copies receive the filled positions,
        // normals, coordinates and indices.
        group->UploadVertices(*v);
        group->UploadIndices(*part->GetIndexData());
        return part;
    }

    // The shadow map of the technique: the caster's depth over the left
    // half, nothing (depth 1) over the right half.
    RenderTargetRef MakeShadowMap(const ShaderSet& set)
    {
        // The hardware technique renders into a D16 depth texture; the comparison technique
        // renders into an R16F colour target, where the depth program writes the depth as colour.
        const bool hardware = set.GetTechnique() == ShadowTechnique::kHardware;
        RenderTargetRef map = m_device->GetRenderTargetPool()->Create(
            StringId(hardware ? "ShadowDepth" : "ShadowMap"), kShadowSize, kShadowSize,
            hardware ? kTextureD16 : kTextureR16F, 0, 0);
        map->Begin(m_device);
        // Cleared to 1, so texels the caster misses read as the farthest depth.
        m_device->Clear({1, 1, 1, 1}, hardware ? 2 : 1);
        const ShaderProgram& depth = set.GetDepthProgram();
        m_device->SetShaderProgram(depth);
        m_device->SetVertexAttributes(depth.attributeMask);
        m_device->SetVertexShaderMatrix(0, Matrix4());
        m_device->SetRenderStateWord(
            RenderWord::Make(0, 1, 0, hardware ? kDepthTestWrite : kDepthOff, hardware ? 3 : 0));
        m_device->DrawGeometryPart(MakeQuad(kCasterDepth, true));
        map->End(m_device);
        return map;
    }

    // Reads level 0 of the target's texture as floats, four per pixel, which is why pixel (row,
    // column) starts at (row * width + column) * 4; the read must report kGpuOk.
    std::vector<float> Read(const RenderTargetRef& target)
    {
        std::vector<float> pixels;
        EXPECT_EQ(m_device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        return pixels;
    }

    // Draws the lit quad with one interaction program into an 8 x 8 target.
    std::vector<float> DrawLitQuad(const ShaderProgram& program, const Material& material, Texture* shadowMap,
                                   SamplerWord shadowSampler)
    {
        RenderTargetRef target =
            m_device->GetRenderTargetPool()->Create(StringId("Lit"), kSize, kSize, kTextureA8R8G8B8, 0, 1);
        target->Begin(m_device);
        m_device->Clear({0, 0, 0, 0}, 3);
        m_device->SetShaderProgram(program);
        m_device->SetVertexAttributes(program.attributeMask);
        const float farLight[4] = {0.0f, 0.0f, -1000.0f, 1.0f};
        m_device->SetVertexShaderVector(0, farLight);
        m_device->SetVertexShaderVector(1, farLight);
        m_device->SetVertexShaderMatrix(4, Matrix4());
        m_device->SetVertexShaderMatrix(8, Matrix4());
        m_device->SetVertexShaderVector(14, kCamera);
        // World to shadow-map space: u = (x + 1) / 2, v = (1 - y) / 2, depth = z.
        m_device->SetVertexShaderMatrix(16, {0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1});
        const float fogRange[4] = {0.0f, 0.0f, -kFog, 1.0f};
        m_device->SetVertexShaderVector(20, fogRange);
        auto pixel = [this](uint32_t reg, const float(&rgb)[3])
        {
            const float values[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
            m_device->SetPixelShaderVector(reg, values);
        };
        pixel(0, kLight0Colour);
        pixel(3, kLight1Colour);
        pixel(12, kAmbient);
        pixel(15, kFogColour);
        // The second value, 1 / kShadowSize = 0.25, is one texel of the 4-wide map in texture
        // coordinates.
        const float scales[4] = {1.0f, 1.0f / kShadowSize, 0.0f, 0.0f};
        m_device->SetPixelShaderVector(14, scales);
        BindMaterial(*m_device, material);
        m_device->SetTexture(5, shadowSampler, shadowMap);
        // The receiver covers the whole target at depth 0.5, behind the caster's 0.2.
        m_device->DrawGeometryPart(MakeQuad(kReceiverDepth, false));
        target->End(m_device);
        std::vector<float> pixels = Read(target);
        // Sampler 5 is emptied after the read so the shadow texture is no longer bound when the
        // draw returns; the target goes back to the pool.
        m_device->SetTexture(5, kDefaultSamplerWord, nullptr);
        m_device->GetRenderTargetPool()->Release(target.Get());
        return pixels;
    }

    // Starts past 5000, so the first name is 5001, and the counter is shared by every test in the
    // process, keeping geometry names distinct.
    static uint64_t NextName()
    {
        static uint64_t next = 5000;
        return ++next;
    }

    // Restored by TearDown.
    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    std::vector<GeometryRef> m_geometries;
};

// The lighting formula for one colour channel with shadow factor s.
float Expected(int channel, float s)
{
    auto unit = [](uint8_t v) { return v / 255.0f; };
    const float d = unit(kDiffuse[channel]);
    // 0.9 is the cosine set up by kCamera, and 21 the exponent the material's shininess gives.
    const float specular = std::pow(0.9f, 21.0f) * unit(kSpecular[channel]);
    const float colour = s * (d + specular) * kLight0Colour[channel] +
                         (d + specular) * kLight1Colour[channel] + kAmbient[channel] * d +
                         unit(kSelfIllumination[channel]);
    // Moves a quarter of the way toward the fog colour, then clamps to [0, 1] as the 8-bit target
    // does.
    return std::clamp(colour + (kFogColour[channel] - colour) * kFog, 0.0f, 1.0f);
}

// Covers 12 programs: two techniques, each with lighting 0 to 1 and shadow 0 to 2.
TEST_F(ShaderSetGlTest, EveryInteractionProgramLightsShadowsAndFogsTheQuad)
{
    TextureRef diffuse = MakeTexture("diffuse", kDiffuse);
    TextureRef specular = MakeTexture("specular", kSpecular);
    TextureRef glow = MakeTexture("glow", kSelfIllumination);
    Material material(StringId("lit"));
    material.SetShininess(20.0f); // exponent 21 with a shininess map that is not the black one
    material.SetCullMode(1);
    material.CreateMap(kMapDiffuse)->SetTexture(diffuse);
    material.CreateMap(kMapSpecular)->SetTexture(specular);
    material.CreateMap(kMapShininess)->SetTexture(specular);
    material.CreateMap(kMapSelfIllumination)->SetTexture(glow);

    // The technique is forced here, so both are tested whatever the device would pick.
    for (ShadowTechnique technique : {ShadowTechnique::kHardware, ShadowTechnique::kComparison})
    {
        const char* techniqueName = technique == ShadowTechnique::kHardware ? "hardware" : "comparison";
        SCOPED_TRACE(techniqueName);
        // The shadow map is built from this set's depth program, so each technique gets a map of
        // its own format.
        ShaderSet set(*m_device, technique);
        RenderTargetRef shadowMap = MakeShadowMap(set);
        if (technique == ShadowTechnique::kComparison)
        {
            // The depth program stored z / w of the caster and kept the clear elsewhere.
            const std::vector<float> depths = Read(shadowMap);
            WriteRenderTestImage("shadow_map_comparison", depths, kShadowSize, kShadowSize);
            // Index (1 * 4 + 0) * 4 is the red value of row 1, column 0, under the caster; column
            // 3 lies in the right half, which keeps the clear.
            EXPECT_NEAR(depths[(1 * kShadowSize + 0) * 4], kCasterDepth, 0.002f);
            EXPECT_NEAR(depths[(1 * kShadowSize + 3) * 4], 1.0f, 0.002f);
        }
        for (uint32_t lighting = 0; lighting < 2; ++lighting)
            for (uint32_t shadow = 0; shadow < 3; ++shadow)
            {
                const std::string name = std::string(techniqueName) + "_lighting" + std::to_string(lighting) +
                                         "_shadow" + std::to_string(shadow);
                SCOPED_TRACE(name);
                const std::vector<float> pixels =
                    DrawLitQuad(set.GetInteractionProgram(lighting, shadow), material,
                                shadowMap->GetTexture().Get(), kPointClamp);
                WriteRenderTestImage(name, pixels, kSize, kSize);
                // The first recorded message is printed, and the assert stops the test, since the
                // pixels of a program that failed to build say nothing.
                ASSERT_TRUE(s_fatals.empty()) << s_fatals.front().message;
                // Rows 3 and 4 are mid-height; columns 1 and 6 keep clear of the x = 0 edge
                // between the caster's half and the open half.
                for (uint32_t row : {3u, 4u})
                    for (uint32_t column : {1u, 6u})
                    {
                        // Left columns lie over the caster: light 0 is shadowed there.
                        const float s = shadow > 0 && column == 1 ? 0.0f : 1.0f;
                        const float* p = &pixels[(row * kSize + column) * 4];
                        for (int channel = 0; channel < 3; ++channel)
                            EXPECT_NEAR(p[channel], Expected(channel, s), 0.02f)
                                << "row " << row << " column " << column << " channel " << channel;
                        // 128 is the diffuse texel's alpha, which lighting and fog must leave as
                        // it is.
                        EXPECT_NEAR(p[3], 128.0f / 255.0f, 0.01f) << "diffuse alpha passes through";
                    }
            }
        if (technique == ShadowTechnique::kHardware)
        {
            // The overlay reads the same depth texture plainly after the
            // programs compared it.
            RenderContext overlay(m_device);
            RenderTargetRef target = m_device->GetRenderTargetPool()->Create(StringId("Overlay"), kSize,
                                                                             kSize, kTextureA8R8G8B8, 0, 0);
            target->Begin(m_device);
            // Stretches the depth texture over the whole 8 x 8 target.
            overlay.DrawQuad(-1.0f, 1.0f, 2.0f, 2.0f, shadowMap->GetTexture().Get(), 0);
            target->End(m_device);
            const std::vector<float> pixels = Read(target);
            WriteRenderTestImage("shadow_map_hardware_overlay", pixels, kSize, kSize);
            // Row 4, column 0 lies under the caster and reads 0.2; column 7 reads the cleared 1.
            EXPECT_NEAR(pixels[(4 * kSize + 0) * 4], kCasterDepth, 0.01f);
            EXPECT_NEAR(pixels[(4 * kSize + 7) * 4], 1.0f, 0.01f);
            m_device->GetRenderTargetPool()->Release(target.Get());
        }
        // Returned to the pool before the next technique builds its own map.
        m_device->GetRenderTargetPool()->Release(shadowMap.Get());
    }
}

// The third argument picks between the full program (true) and the one that skips
// self-illumination (false); the material has no self-illumination map at first.
TEST_F(ShaderSetGlTest, WithoutASelfIlluminationMapTheProgramThatSkipsItGivesTheSamePixels)
{
    TextureRef diffuse = MakeTexture("plain diffuse", kDiffuse);
    TextureRef specular = MakeTexture("plain specular", kSpecular);
    Material material(StringId("plain"));
    material.SetShininess(20.0f);
    material.SetCullMode(1);
    material.CreateMap(kMapDiffuse)->SetTexture(diffuse);
    material.CreateMap(kMapSpecular)->SetTexture(specular);
    ShaderSet set(*m_device, ShadowTechnique::kHardware);
    RenderTargetRef shadowMap = MakeShadowMap(set);
    for (uint32_t lighting = 0; lighting < 2; ++lighting)
        for (uint32_t shadow = 0; shadow < 3; ++shadow)
        {
            SCOPED_TRACE("lighting " + std::to_string(lighting) + " shadow " + std::to_string(shadow));
            const std::vector<float> full = DrawLitQuad(set.GetInteractionProgram(lighting, shadow, true),
                                                        material, shadowMap->GetTexture().Get(), kPointClamp);
            const std::vector<float> skipping =
                DrawLitQuad(set.GetInteractionProgram(lighting, shadow, false), material,
                            shadowMap->GetTexture().Get(), kPointClamp);
            // Exact float equality: the skipping program must give bit-identical pixels.
            EXPECT_EQ(skipping, full);
            // The pixels are lit: a program that drew nothing would pass too.
            EXPECT_GT(full[(4 * kSize + 6) * 4], 0.1f);
        }
    // With the map the two differ: the skipping program is not the full one.
    TextureRef glow = MakeTexture("plain glow", kSelfIllumination);
    // With a glow map the full program adds it and the skipping one does not, so their pixels must
    // differ.
    material.CreateMap(kMapSelfIllumination)->SetTexture(glow);
    EXPECT_NE(DrawLitQuad(set.GetInteractionProgram(1, 1, false), material, shadowMap->GetTexture().Get(),
                          kPointClamp),
              DrawLitQuad(set.GetInteractionProgram(1, 1, true), material, shadowMap->GetTexture().Get(),
                          kPointClamp));
    m_device->GetRenderTargetPool()->Release(shadowMap.Get());
}

TEST_F(ShaderSetGlTest, ProgramsHaveTheirAttributeMasksAndTheDeviceChoosesTheHardwareColumn)
{
    // Without a technique the set asks the device, which here is the real OpenGL one.
    ShaderSet set(*m_device);
    EXPECT_EQ(set.GetTechnique(), ShadowTechnique::kHardware) << "the layer reports the D24X8 depth texture";
    // The depth program's mask is 1; each interaction program's is 15, the 0x0F mask MakeQuad
    // gives its geometry.
    EXPECT_EQ(set.GetDepthProgram().attributeMask, 1u);
    for (uint32_t lighting = 0; lighting < 2; ++lighting)
        for (uint32_t shadow = 0; shadow < 3; ++shadow)
        {
            const ShaderProgram& program = set.GetInteractionProgram(lighting, shadow);
            EXPECT_EQ(program.attributeMask, 15u);
            EXPECT_NE(program.vertexShader, nullptr);
            EXPECT_NE(program.pixelShader, nullptr);
        }
    EXPECT_TRUE(s_fatals.empty());
}

// Runs on RecordingGpuDevice, with no OpenGL; each case sets the adapter's vendor, D24X8 and DF24
// flags.
TEST(ShaderSetTechniqueTest, HardwareColumnOnlyWithTheD24X8DepthTexture)
{
    struct Case
    {
        uint32_t vendor;
        bool d24x8;
        bool df24;
        ShadowTechnique technique;
    };
    // Only the first case, with D24X8, gets the hardware technique; DF24 alone, or neither flag,
    // gives comparison.
    const Case cases[] = {{0x10DE, true, false, ShadowTechnique::kHardware},
                          {0x1002, false, true, ShadowTechnique::kComparison},
                          {0x10DE, false, false, ShadowTechnique::kComparison}};
    for (const Case& c : cases)
    {
        auto gpu = std::make_unique<RecordingGpuDevice>();
        gpu->adapter = {c.vendor, c.d24x8, c.df24};
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        RenderDevice device(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        ShaderSet set(device);
        EXPECT_EQ(set.GetTechnique(), c.technique) << c.d24x8 << c.df24;
        // The programs are still built on the recording device, for each technique.
        EXPECT_NE(set.GetInteractionProgram(1, 2).pixelShader, nullptr);
    }
}

TEST_F(ShaderSetGlTest, ShaderThatDoesNotCompileIsFatal)
{
    const char* const valid = "void main() { DrixOutputColour(vec4(1.0)); }";
    // Bad vertex code makes exactly one fatal report, with a code from 1110 to 1116 and a message
    // naming the vertex shader.
    ShaderProgram program = CreateShaderProgram(*m_device, "not a shader", valid, 1);
    ASSERT_EQ(s_fatals.size(), 1u);
    EXPECT_GE(s_fatals[0].code, 1110);
    EXPECT_LE(s_fatals[0].code, 1116);
    EXPECT_NE(s_fatals[0].message.find("Cannot create vertex shader from vertex shader code."),
              std::string::npos);
    // Released even when a stage failed to build.
    ReleaseShaderProgram(*m_device, program);

    s_fatals.clear();
    // Bad pixel code reports a code from 1120 to 1126 instead.
    program = CreateShaderProgram(*m_device, "void main() { gl_Position = vec4(0.0); }", "not a shader", 1);
    ASSERT_EQ(s_fatals.size(), 1u);
    EXPECT_GE(s_fatals[0].code, 1120);
    EXPECT_LE(s_fatals[0].code, 1126);
    ReleaseShaderProgram(*m_device, program);

    s_fatals.clear();
    // The unchecked form reports nothing; the failed vertex shader is null while the valid pixel
    // shader is still created.
    program = CreateShaderProgramUnchecked(*m_device, "not a shader", valid, 1);
    EXPECT_TRUE(s_fatals.empty()) << "the unchecked form reports nothing";
    EXPECT_EQ(program.vertexShader, nullptr);
    EXPECT_NE(program.pixelShader, nullptr);
    ReleaseShaderProgram(*m_device, program);
}

} // namespace
