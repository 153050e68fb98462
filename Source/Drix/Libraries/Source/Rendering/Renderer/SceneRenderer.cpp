/*
 * Runs the scene's three passes: shadow casters, a depth pre-pass and a lit pass. Each Begin call
 * picks the shader program and vertex attributes, and sets m_currentBinder to the binder for that
 * pass. The Draw methods send per-batch matrices through that binder, and the End calls set it
 * back to null, so draws must come between a Begin and its End. SetLights packs the summed ambient
 * colour and up to two lights into shader constants. The shadow map is built from the shadow level
 * and the device's capabilities. It is built again when the level changes, and released and
 * rebuilt around device loss and reset through the nested listener.
 */
#include "Rendering/Renderer/SceneRenderer.h"

#include "Math/Vector4.h"
#include "Rendering/Materials/BindMaterial.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Parameters/AmbientLight.h"
#include "Rendering/Parameters/Camera.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/PointLight.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Shaders/ShaderSet.h"
#include "Resources/UniqueId.h"

#include <cmath>

namespace
{

// The shadow lookup's depth bias, shared by every renderer. Being in this file's anonymous
// namespace, it is changed only by BeginLightPass, which sets it to -0.0035 at shadow level 1 and
// never sets it back.
float g_shadowDepthBias = -0.003f;

// Writes four floats into one constant register, of the vertex stage when vertex is true and of
// the pixel stage otherwise.
void SetVector(RenderDevice& device, bool vertex, uint32_t reg, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    if (vertex)
        device.SetVertexShaderVector(reg, values);
    else
        device.SetPixelShaderVector(reg, values);
}

// Depth and shadow-caster passes: world x view x projection in c0 to c3.
class DepthBinder : public PassBinder
{
public:
    explicit DepthBinder(RenderDevice& device) : m_device(device) {}
    // These passes need only the combined matrix, so world and view calls fall through to
    // PassBinder's empty defaults.
    void SetWorldViewProjection(const Matrix4& matrix) override { m_device.SetVertexShaderMatrix(0, matrix); }

private:
    RenderDevice& m_device;
};

// Lit pass: world rows in c8 to c10, camera position in c14, world x view x
// projection in c4 to c7.
class LightBinder : public PassBinder
{
public:
    explicit LightBinder(RenderDevice& device) : m_device(device) {}
    void SetWorld(const Matrix4& world) override
    {
        // Transposing and sending rows 0 to 2 uploads the world matrix's first three columns; the
        // fourth column is not sent.
        const Matrix4 transposed = world.Transpose();
        for (int row = 0; row < 3; ++row)
        {
            const Vector4 r = transposed.GetRow(row);
            SetVector(m_device, true, 8 + row, r.x, r.y, r.z, r.w);
        }
    }
    void SetView(const Matrix4& view) override
    {
        // The eye position is the translation of the inverse view matrix, with w set to 0.
        const Vector3 eye = view.Inverse().GetTranslation();
        SetVector(m_device, true, 14, eye.x, eye.y, eye.z, 0.0f);
    }
    void SetWorldViewProjection(const Matrix4& matrix) override { m_device.SetVertexShaderMatrix(4, matrix); }

private:
    RenderDevice& m_device;
};

// The depth pre-pass's state for a batch: opaque, depth written, culled as
// its material culls (clockwise without a material).
RenderStateWord DepthPassWord(const Material* material)
{
    // Without a material the cull field is 0, which the comment above calls clockwise.
    const uint32_t cull = material != nullptr ? RenderWord::Cull(material->GetStateWord()) : 0;
    return RenderWord::Make(kBlendOpaque, cull, 0, kDepthDefault, 0);
}

// A lit draw's state over a depth the pre-pass laid down in full: it would
// only write again what is there, so it tests without writing. Other depth
// modes (off, always) stay as the material asks.
RenderStateWord OverLaidDepthWord(RenderStateWord word)
{
    using namespace RenderWord;
    const uint32_t depth = Depth(word);
    // A mode writes depth when it asks for test-and-write outright, or when it is the default on
    // an opaque blend. Default depth with an alpha blend, for example, is returned unchanged.
    const bool writes = depth == kDepthTestWrite || (depth == kDepthDefault && Blend(word) == kBlendOpaque);
    if (!writes)
        return word;
    // Every field is kept except depth, which becomes test-only.
    return Make(Blend(word), Cull(word), Wireframe(word), kDepthTestOnly, ColourWritesOff(word));
}

// One light as SetLights packs it: a position (for a directional light, a point far back against
// its direction), attenuation as constant, linear and quadratic terms, intensity and colour.
struct LightRecord
{
    Vector3 position;
    Vector3 attenuation;
    float intensity = 0.0f;
    Vector3 colour;
};

} // namespace

ShadowMapFormat ChooseShadowMapFormat(uint32_t shadowLevel, bool nonPow2Textures, bool d24x8DepthTexture,
                                      bool df24DepthTexture, TextureSize maxTextureSize)
{
    ShadowMapFormat result;
    // Level 0 gives a 16-texel map. Level 1 gives 2048, or 1536 where non-power-of-two textures
    // are supported. Any higher level gives 4096.
    result.size = shadowLevel == 0 ? 16u : (shadowLevel == 1 ? (nonPow2Textures ? 1536u : 2048u) : 4096u);
    // The smaller of the device's maximum width and height caps the size, and a limit of 0 means
    // no cap. For example, level 2 on a device capped at 2048x4096 gets 2048.
    const uint32_t limit =
        maxTextureSize.width < maxTextureSize.height ? maxTextureSize.width : maxTextureSize.height;
    if (limit != 0 && result.size > limit)
        result.size = limit;
    if (d24x8DepthTexture)
        result.format = kTextureD16;
    else if (df24DepthTexture)
        result.format = kTextureDf24;
    else
    {
        // With neither depth-texture capability the map is a 16-bit float colour target, and
        // depthFlag becomes 1. CreateShadowMap passes that flag to the pool and also checks it
        // before making a static map.
        result.format = kTextureR16F;
        result.depthFlag = 1;
    }
    return result;
}

void SceneRenderer::Listener::OnDeviceLost(RenderDevice*)
{
    // Pooled targets and both shadow maps are released on loss; OnDeviceReset builds the shadow
    // map again at the current level.
    m_owner.ReleasePooledTargets();
    m_owner.DisposeShadowMap();
}

void SceneRenderer::Listener::OnDeviceReset(RenderDevice*)
{
    m_owner.CreateShadowMap();
}

SceneRenderer::SceneRenderer(RenderDevice* device)
    : BatchRenderer(device), m_listener(device, *this), m_device(device),
      m_context(MakeOwned<RenderContext>(device)), m_shaders(MakeOwned<ShaderSet>(*device)),
      m_depthBinder(MakeOwned<DepthBinder>(*device)), m_lightBinder(MakeOwned<LightBinder>(*device)),
      m_shadowCasterBinder(MakeOwned<DepthBinder>(*device))
{
    // This runs after every member is initialised, so the first map uses m_shadowLevel's default
    // of 1.
    CreateShadowMap();
}

SceneRenderer::~SceneRenderer()
{
    // The shadow maps go back to the pool first; the binders, shader set and context are then
    // freed explicitly, in this order.
    DisposeShadowMap();
    m_depthBinder.Reset();
    m_lightBinder.Reset();
    m_shadowCasterBinder.Reset();
    m_shaders.Reset();
    m_context.Reset();
}

float SceneRenderer::GetShadowDepthBias()
{
    return g_shadowDepthBias;
}

void SceneRenderer::CreateShadowMap()
{
    // Size and format follow the current shadow level and the device's capabilities, and each map
    // is named by a fresh unique id.
    const ShadowMapFormat format = ChooseShadowMapFormat(
        m_shadowLevel, m_device->SupportsNonPow2Textures(), m_device->SupportsD24X8DepthTexture(),
        m_device->SupportsDF24DepthTexture(), m_device->GetMaxTextureSize());
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    m_shadowMap =
        pool->Create(StringId(NewUniqueId()), format.size, format.size, format.format, 0, format.depthFlag);
    // The static map is created only for a depth format whose depthFlag is 0; a colour-target map
    // gets none.
    if (IsDepthFormat(format.format) && format.depthFlag == 0)
        m_staticShadowMap = pool->Create(StringId(NewUniqueId()), format.size, format.size, format.format, 0,
                                         format.depthFlag);
    // The new targets hold nothing drawn yet, so whatever was recorded about their contents is
    // forgotten.
    ForgetShadowMapContents();
}

void SceneRenderer::DisposeShadowMap()
{
    // Contents are forgotten before the targets are released, so nothing treats a released map as
    // still drawn.
    ForgetShadowMapContents();
    DisposePooledTarget(m_device, m_shadowMap);
    DisposePooledTarget(m_device, m_staticShadowMap);
}

void SceneRenderer::SetShadowLevel(uint32_t level)
{
    // The header says this is called every frame; returning early on an unchanged level keeps the
    // maps from being rebuilt each time.
    if (level == m_shadowLevel)
        return;
    m_shadowLevel = level;
    DisposeShadowMap();
    CreateShadowMap();
}

void SceneRenderer::ResetDevice()
{
    m_device->Reset();
}

void SceneRenderer::DrawShadowMapOverlay()
{
    // With no shadow map, the quad is drawn with an empty texture reference's pointer.
    TextureRef texture = m_shadowMap.IsValid() ? m_shadowMap->GetTexture() : TextureRef();
    m_context->DrawQuad(-0.95f, 0.95f, 0.6f, 0.6f, texture.Get(), 0);
}

void SceneRenderer::ClearShadowMap()
{
    m_device->Clear(Colour{1, 1, 1, 1}, 2);
    // A colour shadow map reads "far" everywhere.
    if (!m_device->SupportsD24X8DepthTexture())
        m_context->FillScreen(Colour{1, 1, 1, 1});
}

void SceneRenderer::BeginShadowCasterPass(Camera*, const Vector3&, float, float)
{
    m_device->SetRenderStateWord(m_device->SupportsD24X8DepthTexture() ? 0x400 : 0);
    m_device->SetVertexAttributes(1);
    m_device->SetShaderProgram(m_shaders->GetShadowCasterProgram());
    // The camera, eye, scale and bias arguments are unused here. DrawShadowCasters takes its
    // camera from GetActiveShadowCamera and sends each matrix through this binder until
    // EndShadowCasterPass clears it.
    m_currentBinder = m_shadowCasterBinder.Get();
}

void SceneRenderer::BeginDepthPass()
{
    m_currentBinder = m_depthBinder.Get();
    m_device->SetShaderProgram(m_shaders->GetDepthProgram());
    m_device->SetVertexAttributes(1);
    // Outside the reference mode, DrawDepthBatches replaces this state word batch by batch.
    m_device->SetRenderStateWord(0);
}

void SceneRenderer::BeginLightPass(Camera* camera, const Vector3& eye, Texture* shadowTexture,
                                   float worldScale, float texelSize, float, const FogSettings& fog)
{
    m_device->SetTexture(5, m_device->SupportsD24X8DepthTexture() ? 0x2495 : 0x2480, shadowTexture);
    // Once set at shadow level 1, the shared bias stays -0.0035 for every later pass at any level.
    if (m_shadowLevel == 1)
        g_shadowDepthBias = -0.0035f;

    // Width and height fall back to 1 when there is no texture or a size is zero, which keeps the
    // half-texel offsets below finite.
    const float w =
        shadowTexture != nullptr && shadowTexture->GetWidth() > 0 ? shadowTexture->GetWidth() : 1.0f;
    const float h =
        shadowTexture != nullptr && shadowTexture->GetHeight() > 0 ? shadowTexture->GetHeight() : 1.0f;
    // Maps clip space to texture space: x goes from [-1,1] to [0,1], y is flipped, half a texel is
    // added, and z is shifted by the bias. On a 2048 map, x = -1 becomes -0.5 + 0.5 + 0.5/2048,
    // about 0.000244.
    Matrix4 toTexture = Matrix4::kIdentity;
    toTexture(0, 0) = 0.5f;
    toTexture(1, 1) = -0.5f;
    toTexture(3, 0) = 0.5f + 0.5f / w;
    toTexture(3, 1) = 0.5f + 0.5f / h;
    toTexture(3, 2) = g_shadowDepthBias;
    Matrix4 viewProjection;
    // The given camera's view-projection, followed by toTexture, forms the shadow lookup matrix
    // uploaded at vertex register 16.
    Matrix4::Multiply(viewProjection, camera->GetView(), camera->GetProjection(*m_device));
    Matrix4 shadowProjection;
    Matrix4::Multiply(shadowProjection, viewProjection, toTexture);
    m_device->SetVertexShaderMatrix(16, shadowProjection);

    const float s = fog.rangeStart;
    const float e = fog.rangeEnd;
    // Vertex register 20 holds the smaller and larger of start and end, the start itself, and
    // 1/(end-start), or 0 when start equals end. For example, start 10 and end 50 give (10, 50,
    // 10, 0.025).
    SetVector(*m_device, true, 20, std::fmin(s, e), std::fmax(s, e), s, e != s ? 1.0f / (e - s) : 0.0f);
    SetVector(*m_device, false, 15, fog.colour.x, fog.colour.y, fog.colour.z, 0.0f);
    // Without a fog texture, the device's default texture 2 is bound instead.
    Texture* fogTexture = fog.texture.IsValid() ? fog.texture.Get() : m_device->GetDefaultTexture(2);
    m_device->SetTexture(6, 0xA495, fogTexture);

    SetVector(*m_device, false, 14, worldScale, texelSize, fog.fallOffV, 0.0f);
    SetVector(*m_device, true, 15, eye.x, eye.y, eye.z, 0.0f);
    // The program depends on both the lighting and shadow levels. Outside the reference mode,
    // DrawLitBatches may switch it per material through BindLitProgram.
    m_device->SetShaderProgram(m_shaders->GetInteractionProgram(m_lightingLevel, m_shadowLevel));
    m_device->SetVertexAttributes(15);
    m_currentBinder = m_lightBinder.Get();
}

void SceneRenderer::EndLightPass()
{
    // Samplers 0, 1 and the shadow sampler 5 are emptied, so no later pass finds these textures
    // still bound.
    m_device->SetTexture(0, 0x8015, nullptr);
    m_device->SetTexture(1, 0x8015, nullptr);
    m_device->SetTexture(5, 0x8015, nullptr);
    m_currentBinder = nullptr;
}

void SceneRenderer::SetLights(const Vector<AmbientLight*>& ambient,
                              const Vector<DirectionalLight*>& directional, const Vector<PointLight*>& point,
                              const Aabb& sceneBounds)
{
    // All ambient lights add into one colour, written to pixel register 12 with w set to 1.
    Vector3 ambientColour{0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < ambient.Size(); ++i)
        ambientColour += ambient[i]->GetColour();
    SetVector(*m_device, false, 12, ambientColour.x, ambientColour.y, ambientColour.z, 1.0f);

    // Only the first two records light the scene.
    LightRecord records[2];
    size_t count = 0;
    // The radius is the farther of the two bound corners from the origin, and a directional light
    // is placed that far from the origin, against its direction. Bounds (-3,0,-4) to (1,1,1) give
    // a radius of 5, and direction (0,-2,0) then puts the light at (0,5,0).
    const float radius = std::fmax(std::sqrt(Dot(sceneBounds.Min(), sceneBounds.Min())),
                                   std::sqrt(Dot(sceneBounds.Max(), sceneBounds.Max())));
    // Directional lights fill the records first, then point lights, up to two in all; further
    // lights are ignored.
    for (size_t i = 0; i < directional.Size() && count < 2; ++i, ++count)
    {
        LightRecord& record = records[count];
        const Vector3 direction = directional[i]->GetDirection();
        const float length = std::sqrt(Dot(direction, direction));
        record.position = length > 0.0f ? direction * (-radius / length) : Vector3{0.0f, 0.0f, 0.0f};
        // Attenuation (1,0,0) is a constant term of 1 with no falloff with distance.
        record.attenuation = Vector3{1.0f, 0.0f, 0.0f};
        record.intensity = directional[i]->GetIntensity();
        record.colour = directional[i]->GetColour();
    }
    for (size_t i = 0; i < point.Size() && count < 2; ++i, ++count)
    {
        LightRecord& record = records[count];
        record.position = point[i]->GetPosition();
        record.attenuation = Vector3{point[i]->GetConstantAttenuation(), point[i]->GetLinearAttenuation(),
                                     point[i]->GetQuadraticAttenuation()};
        record.intensity = point[i]->GetIntensity();
        record.colour = point[i]->GetColour();
    }
    // Unfilled slots get black colour with intensity 1, so their packed colour is zero.
    for (; count < 2; ++count)
    {
        records[count].position = Vector3{0.0f, 0.0f, 0.0f};
        records[count].attenuation = Vector3{1.0f, 0.0f, 0.0f};
        records[count].intensity = 1.0f;
        records[count].colour = Vector3{0.0f, 0.0f, 0.0f};
    }
    // Light i writes its position to vertex register i. Its colour times intensity, with the
    // intensity in w, goes to pixel register 3i, and its attenuation to pixel register 3i+1. For
    // example, light 1 uses vertex register 1 and pixel registers 3 and 4.
    for (uint32_t i = 0; i < 2; ++i)
    {
        const LightRecord& record = records[i];
        SetVector(*m_device, true, i, record.position.x, record.position.y, record.position.z, 0.0f);
        const Vector3 colour = record.colour * record.intensity;
        SetVector(*m_device, false, 3 * i, colour.x, colour.y, colour.z, record.intensity);
        SetVector(*m_device, false, 3 * i + 1, record.attenuation.x, record.attenuation.y,
                  record.attenuation.z, 0.0f);
    }
}

void SceneRenderer::DrawShadowCasters(const BatchList& batches)
{
    // Each batch's world matrix (identity when null), times the active shadow camera's
    // view-projection, goes through m_currentBinder. BeginShadowCasterPass must therefore have set
    // the binder.
    Camera* camera = GetActiveShadowCamera();
    Matrix4 viewProjection;
    Matrix4::Multiply(viewProjection, camera->GetView(), camera->GetProjection(*m_device));
    for (size_t i = 0; i < batches.Size(); ++i)
    {
        const Batch& batch = *batches[i];
        Matrix4 worldViewProjection;
        Matrix4::Multiply(worldViewProjection, batch.world != nullptr ? *batch.world : Matrix4::kIdentity,
                          viewProjection);
        m_currentBinder->SetWorldViewProjection(worldViewProjection);
        DrawItem(batch.item);
    }
}

void SceneRenderer::DrawDepthBatches(const BatchList& batches)
{
    // Ours culls each batch as its material does, so the pre-pass holds the
    // depth of every face the lit pass draws and the lit pass need not write
    // it. The reference culls clockwise throughout.
    const bool culledAsMaterial = !GetReferenceMode();
    for (size_t i = 0; i < batches.Size(); ++i)
    {
        if (culledAsMaterial)
            m_device->SetRenderStateWord(DepthPassWord(batches[i]->material));
        // The batch's precomputed world-view-projection is used here, unlike in the shadow pass,
        // which builds its own.
        m_currentBinder->SetWorldViewProjection(batches[i]->worldViewProjection);
        DrawItem(batches[i]->item);
    }
}

void SceneRenderer::DrawLitBatches(const BatchList& batches)
{
    // The reference binds everything on every draw, with one program.
    const bool rebind = GetReferenceMode();
    Camera* previousCamera = nullptr;
    Material* previousMaterial = nullptr;
    for (size_t i = 0; i < batches.Size(); ++i)
    {
        const Batch& batch = *batches[i];
        // World and combined matrices are sent on every draw. The view and the material are sent
        // only when they differ from the previous batch's, except in the reference mode, where
        // they are always sent.
        m_currentBinder->SetWorld(batch.world != nullptr ? *batch.world : Matrix4::kIdentity);
        m_currentBinder->SetWorldViewProjection(batch.worldViewProjection);
        // A null camera leaves the earlier view bound but is still recorded, so the next non-null
        // camera binds its view again.
        if ((rebind || batch.camera != previousCamera) && batch.camera != nullptr)
            m_currentBinder->SetView(batch.camera->GetView());
        previousCamera = batch.camera;
        if ((rebind || batch.material != previousMaterial) && batch.material != nullptr)
        {
            BindMaterial(*m_device, *batch.material);
            // In the reference mode, the program set by BeginLightPass serves every draw.
            if (!rebind)
                BindLitProgram(batch.material);
            // After a full depth pre-pass, a writing depth mode in the material's word is turned
            // test-only.
            if (IsDepthLaidDown())
                m_device->SetRenderStateWord(OverLaidDepthWord(batch.material->GetStateWord()));
        }
        else if (!rebind && batch.material == nullptr && (previousMaterial != nullptr || i == 0))
        {
            BindLitProgram(nullptr);
            if (IsDepthLaidDown())
                m_device->SetRenderStateWord(OverLaidDepthWord(0));
        }
        previousMaterial = batch.material;
        DrawItem(batch.item);
    }
}

void SceneRenderer::BindLitProgram(const Material* material)
{
    // Without a self-illumination map the black stand-in adds nothing, so the
    // program that does not read it gives the same picture for one texture
    // read less per pixel. A draw without a material keeps the full program.
    const bool selfIllumination = material == nullptr || material->HasMap(kMapSelfIllumination);
    m_device->SetShaderProgram(
        m_shaders->GetInteractionProgram(m_lightingLevel, m_shadowLevel, selfIllumination));
}

void SceneRenderer::SetReferenceMode(bool on)
{
    BatchRenderer::SetReferenceMode(on);
    m_device->GetGpuDevice()->SetStateCaching(!on);
}

void SceneRenderer::DrawItem(GeometryPart* item)
{
    m_device->DrawGeometryPart(item);
}

OwnerPtr<SceneRenderer> CreateSceneRenderer(RenderDevice* device)
{
    return MakeOwned<SceneRenderer>(device);
}
