/*
 * Wraps the platform GPU device. The constructor validates the hardware caps, settles the display
 * mode, resets the device, and then creates the back buffer target, the default states and the
 * default textures. Caches of the render state word, the sampler word and texture per stage, the
 * attribute mask and the shader program let each setter send only the fields that changed. A state
 * snapshot stores these caches together with a GPU state block so that both are restored together.
 * Listeners are told of device loss and reset. The pools are created by RenderDeviceOwner after
 * construction and destroyed before the device goes.
 */
#include "Rendering/RenderDevice.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "Math/ColourPacking.h"
#include "Rendering/DefaultImages.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/TextureTable.h"
#include "Window/AppWindow.h"

#include <algorithm>
#include <cmath>

using Platform::GpuRenderState;
using Platform::GpuSamplerState;

namespace
{
// Number of sampler stages that are tracked. SetTexture ignores any stage at or above this number.
constexpr uint32_t kStages = 8;

// Maps an address field of a sampler word: 2 is clamp, 3 is border, and any other value is wrap.
uint32_t AddressValue(uint32_t field)
{
    switch (field)
    {
    case 2:
        return Platform::kGpuAddressClamp;
    case 3:
        return Platform::kGpuAddressBorder;
    default:
        return Platform::kGpuAddressWrap;
    }
}

// Filter field: 0 is point, 2 is anisotropic, and any other value is linear.
uint32_t FilterValue(uint32_t field)
{
    switch (field)
    {
    case 0:
        return Platform::kGpuFilterPoint;
    case 2:
        return Platform::kGpuFilterAnisotropic;
    default:
        return Platform::kGpuFilterLinear;
    }
}

// Border field: 0 is opaque white, 1 is opaque black, and any other value sends the packed value
// 0.
uint32_t BorderValue(uint32_t field)
{
    switch (field)
    {
    case 0:
        return PackColourArgb({1, 1, 1, 1});
    case 1:
        return PackColourArgb({0, 0, 0, 1});
    default:
        return 0;
    }
}

// Level 1 asks for 2 samples and level 2 for 4. Any other level gives 0.
uint32_t SamplesOfLevel(uint32_t level)
{
    return level == 1 ? 2 : (level == 2 ? 4 : 0);
}
} // namespace

RenderDevice::RenderDevice(const DeviceSettings& settings, OwnerPtr<Platform::GpuDevice> gpu,
                           OwnerPtr<AppWindow> window)
    : m_settings(settings), m_window(static_cast<OwnerPtr<AppWindow>&&>(window)),
      m_gpu(static_cast<OwnerPtr<Platform::GpuDevice>&&>(gpu)), m_passTimer(m_gpu.Get())
{
    m_samplerCache.fill(SamplerCacheEntry{});
    // The return keeps the rest of the constructor from using the missing GPU device, in case
    // FatalError comes back.
    if (!m_gpu)
    {
        FatalError(1000, "Unable to create Direct3D COM object.");
        return;
    }
    BuildDisplayModes();
    // A fullscreen request must match a listed size, and it takes the refresh rate stored for that
    // size. An unlisted size falls back to a 640x480 window.
    if (!m_settings.windowed)
    {
        const auto mode = std::find_if(
            m_displayModes.begin(), m_displayModes.end(),
            [this](const auto& m) { return m.width == m_settings.width && m.height == m_settings.height; });
        if (mode != m_displayModes.end())
            m_settings.refreshRate = mode->refreshRate;
        else
        {
            m_settings.width = 640;
            m_settings.height = 480;
            m_settings.windowed = true;
        }
    }
    SetWindowMode();

    Platform::GpuCaps caps;
    ReportDirect3DError(m_gpu->GetCaps(caps), 1010, "Unable to retrieve the device caps");
    m_maxTextureWidth = caps.maxTextureWidth;
    m_maxTextureHeight = caps.maxTextureHeight;
    // Versions below 0x200 are fatal, as the messages say.
    if (caps.vertexShaderVersion < 0x200)
        FatalError(1030, "The detected vertex shader version does not meet the minimum requirements (2.0).");
    if (caps.pixelShaderVersion < 0x200)
        FatalError(1040, "The detected pixel shader version does not meet the minimum requirements (2.0b).");
    // Only hardware limited to power-of-two sizes with no conditional support is rejected.
    // Conditional support passes, but m_nonPow2Textures is then false.
    if (caps.powerOfTwoOnly && !caps.nonPowerOfTwoConditional)
        FatalError(1050, "The detected video hardware does not meet the minimum requirements. "
                         "Expected at least NONPOW2CONDITIONAL support.");
    m_nonPow2Textures = !caps.powerOfTwoOnly;

    // Built from the settings as possibly changed by the fallback above.
    BuildPresentParameters();
    ReportDirect3DError(m_gpu->Reset(m_present), 1020, "Unable to create the DX9 device");

    // ApplyDefaultStates makes this target the current one, so the target has to exist first.
    m_backBufferTarget = MakeOwned<BackBufferTarget>(this);
    ApplyDefaultStates();
    CreateDefaultTextures();

    Platform::GpuDisplayMode current;
    m_gpu->GetCurrentMode(current);
    Platform::GpuAdapterInfo adapter;
    // The vendor depth-texture flags and the stretch flag are read only when adapter info is
    // available. Each depth flag is taken only for its matching vendor id.
    if (m_gpu->GetAdapterInfo(adapter))
    {
        if (adapter.vendorId == 0x10DE)
            m_d24x8DepthTextures = adapter.depthTextureD24X8;
        if (adapter.vendorId == 0x1002)
            m_df24DepthTextures = adapter.depthTextureDf24;
        m_stretchFromTextures = caps.stretchFromTextures;
    }
}

RenderDevice::~RenderDevice()
{
    // Pools still here (no owner destroyed them) go while the device can serve them.
    DestroyPools();
    // The default textures drop their GPU objects while m_gpu still exists. The Texture objects
    // themselves go a few steps later.
    for (auto& texture : m_defaultTextures)
        if (texture)
            texture->SetGpuTexture(OwnerPtr<Platform::GpuTexture>());
    m_snapshots.Clear();
    for (auto& texture : m_defaultTextures)
        texture.Reset();
    for (auto& declaration : m_declarations)
        declaration.Reset();
    // The back buffer target goes before the GPU device, since it holds its surfaces. The window
    // is released last.
    m_backBufferTarget.Reset();
    // Listeners that outlive the device (content tables, dynamic buffers of
    // groups unloaded after it) must not call back into it.
    for (DeviceListener* listener : m_listeners)
        listener->m_device = nullptr;
    m_listeners.Clear();
    m_gpu.Reset();
    m_window.Reset();
}

void RenderDevice::SetWindowMode()
{
    // The window is resized first, then the GPU layer is told. Fullscreen is the inverse of
    // windowed.
    if (m_window)
        m_window->SetMode(static_cast<int32_t>(m_settings.width), static_cast<int32_t>(m_settings.height),
                          !m_settings.windowed);
    m_gpu->SetWindowMode(m_settings.width, m_settings.height, !m_settings.windowed);
}

void RenderDevice::BuildDisplayModes()
{
    m_displayModes.Clear();
    // Modes of both formats are merged by size. For example, 1024x768 at 60 and at 75 becomes one
    // entry at 75. A mode that fails to read is skipped.
    for (Platform::GpuFormat format : {Platform::GpuFormat::A8R8G8B8, Platform::GpuFormat::X8R8G8B8})
    {
        const uint32_t count = m_gpu->GetModeCount(format);
        for (uint32_t i = 0; i < count; ++i)
        {
            Platform::GpuDisplayMode mode;
            if (m_gpu->GetMode(format, i, mode) != Platform::kGpuOk)
                continue;
            auto listed = std::find_if(m_displayModes.begin(), m_displayModes.end(),
                                       [&mode](const auto& m)
                                       { return m.width == mode.width && m.height == mode.height; });
            if (listed != m_displayModes.end())
                listed->refreshRate = std::max(listed->refreshRate, mode.refreshRate);
            else
                m_displayModes.PushBack(mode);
        }
    }
}

void RenderDevice::BuildPresentParameters()
{
    // Zeroed first so that fields not set below keep their zero value. A window uses an unknown
    // back buffer format and refresh 0. Fullscreen uses A8R8G8B8 and the refresh rate chosen for
    // its size.
    m_present = {};
    m_present.width = m_settings.width;
    m_present.height = m_settings.height;
    m_present.backBufferFormat =
        m_settings.windowed ? Platform::GpuFormat::Unknown : Platform::GpuFormat::A8R8G8B8;
    m_present.backBufferCount = m_settings.backBufferCount;
    m_present.windowed = m_settings.windowed;
    m_present.depthStencilFormat = Platform::GpuFormat::D24S8;
    m_present.refreshRate = m_settings.windowed ? 0 : m_settings.refreshRate;
    m_present.verticalSync = m_settings.verticalSync;
}

void RenderDevice::ApplyDefaultStates()
{
    // The caches are zeroed, so every later setter compares against these values.
    m_renderStateCache = 0;
    m_samplerCache.fill(SamplerCacheEntry{});
    m_currentAttributeMask = 0;
    m_currentProgram = {};
    for (uint32_t stage = 0; stage < kStages; ++stage)
    {
        m_gpu->SetSamplerState(stage, GpuSamplerState::MagFilter, Platform::kGpuFilterLinear);
        m_gpu->SetSamplerState(stage, GpuSamplerState::MinFilter, Platform::kGpuFilterLinear);
        m_gpu->SetSamplerState(stage, GpuSamplerState::MipFilter, Platform::kGpuFilterLinear);
        // The cache says opaque black; the layer is told so, so the two agree.
        m_gpu->SetSamplerState(stage, GpuSamplerState::BorderColour, BorderValue(1));
    }
    // Culling is sent directly because a word of 0 against a cache of 0 differs in no field and
    // sends nothing. A cull field of 0 means clockwise, so the cache and the device agree.
    m_gpu->SetRenderState(GpuRenderState::CullMode, Platform::kGpuCullClockwise);
    SetRenderStateWord(0);
    m_currentTarget = m_backBufferTarget.Get();
}

// --- States --------------------------------------------------------------------

void RenderDevice::SetRenderState(GpuRenderState state, uint32_t value)
{
    m_gpu->SetRenderState(state, value);
}

void RenderDevice::ApplyBlendMode(uint32_t mode)
{
    struct Blend
    {
        uint32_t src, dst, enable, zwrite, separate;
    };
    static const Blend kModes[] = {
        {Platform::kGpuBlendOne, Platform::kGpuBlendZero, 0, 1, 0},
        {Platform::kGpuBlendSrcAlpha, Platform::kGpuBlendOne, 1, 0, 0},
        {Platform::kGpuBlendDestColour, Platform::kGpuBlendZero, 1, 0, 0},
        {Platform::kGpuBlendSrcAlpha, Platform::kGpuBlendInvSrcAlpha, 1, 0, 1},
        {Platform::kGpuBlendOne, Platform::kGpuBlendInvSrcAlpha, 1, 0, 0},
    };
    // A mode past the table uses row 0: one/zero factors, blending off, depth writes on. Only row
    // 3 turns on separate alpha blending.
    const Blend& b = kModes[mode < 5 ? mode : 0];
    SetRenderState(GpuRenderState::SrcBlend, b.src);
    SetRenderState(GpuRenderState::DestBlend, b.dst);
    SetRenderState(GpuRenderState::AlphaBlendEnable, b.enable);
    SetRenderState(GpuRenderState::ZWriteEnable, b.zwrite);
    SetRenderState(GpuRenderState::SeparateAlphaBlendEnable, b.separate);
    // In this mode alpha is blended with one and inverse source alpha, apart from the colour
    // factors.
    if (mode == kBlendAlpha)
    {
        SetRenderState(GpuRenderState::SrcBlendAlpha, Platform::kGpuBlendOne);
        SetRenderState(GpuRenderState::DestBlendAlpha, Platform::kGpuBlendInvSrcAlpha);
    }
}

void RenderDevice::ApplyDepthMode(uint32_t mode, uint32_t blend)
{
    // The starting values are test on, write off and compare less-equal. The default mode and any
    // unknown mode write depth only when the blend is opaque.
    uint32_t write = 0, test = 1, function = Platform::kGpuCompareLessEqual;
    switch (mode)
    {
    case kDepthDefault:
        write = blend == kBlendOpaque ? 1 : 0;
        break;
    case kDepthOff:
        test = 0;
        break;
    case kDepthTestWrite:
        write = 1;
        break;
    case kDepthTestOnly:
        break;
    case kDepthAlwaysWrite:
        write = 1;
        function = Platform::kGpuCompareAlways;
        break;
    default:
        write = blend == kBlendOpaque ? 1 : 0;
        break;
    }
    SetRenderState(GpuRenderState::ZWriteEnable, write);
    SetRenderState(GpuRenderState::ZEnable, test);
    SetRenderState(GpuRenderState::ZFunc, function);
}

void RenderDevice::SetRenderStateWord(RenderStateWord word)
{
    using namespace RenderWord;
    // Each field of the new word is compared with the cached word, and only the fields that differ
    // reach the GPU.
    const RenderStateWord old = m_renderStateCache;
    const bool blendChanged = Blend(word) != Blend(old);
    if (blendChanged)
        ApplyBlendMode(Blend(word));
    // A cull field of 0 gives clockwise culling. Any other value turns culling off.
    if (Cull(word) != Cull(old))
        SetRenderState(GpuRenderState::CullMode,
                       Cull(word) == 0 ? Platform::kGpuCullClockwise : Platform::kGpuCullNone);
    if (Wireframe(word) != Wireframe(old))
        SetRenderState(GpuRenderState::FillMode,
                       Wireframe(word) == 0 ? Platform::kGpuFillSolid : Platform::kGpuFillWireframe);
    // When colour writes are allowed, all four channels are enabled (0xF).
    if (ColourWritesOff(word) != ColourWritesOff(old))
        SetRenderState(GpuRenderState::ColourWriteEnable, ColourWritesOff(word) == 0 ? 0xFu : 0u);
    // ApplyBlendMode rewrites ZWriteEnable, and default depth writing depends on the blend. So a
    // blend change under default depth reapplies the depth mode, for example so that opaque to
    // additive ends with depth writes off.
    if (Depth(word) != Depth(old) || (Depth(word) == kDepthDefault && blendChanged))
        ApplyDepthMode(Depth(word), Blend(word));
    m_renderStateCache = word;
}

void RenderDevice::SetTexture(uint32_t stage, SamplerWord word, Texture* texture)
{
    if (stage >= kStages)
        return;
    using namespace SamplerBits;
    // Each address, filter and border field is sent only when it differs from the cached word for
    // this stage.
    SamplerCacheEntry& entry = m_samplerCache[stage];
    const SamplerWord old = entry.word;
    if (AddressU(word) != AddressU(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::AddressU, AddressValue(AddressU(word)));
    if (AddressV(word) != AddressV(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::AddressV, AddressValue(AddressV(word)));
    if (AddressW(word) != AddressW(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::AddressW, AddressValue(AddressW(word)));
    if (MinFilter(word) != MinFilter(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::MinFilter, FilterValue(MinFilter(word)));
    if (MagFilter(word) != MagFilter(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::MagFilter, FilterValue(MagFilter(word)));
    if (MipFilter(word) != MipFilter(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::MipFilter, FilterValue(MipFilter(word)));
    if (Border(word) != Border(old))
        m_gpu->SetSamplerState(stage, GpuSamplerState::BorderColour, BorderValue(Border(word)));
    // Textures are compared by pointer. A null texture unbinds the stage.
    if (texture != entry.texture)
        m_gpu->SetTexture(stage, texture ? texture->GetGpuTexture() : nullptr);
    entry = {word, texture};
}

Platform::GpuVertexDeclaration* RenderDevice::GetVertexDeclaration(uint32_t mask)
{
    // Only the low six bits select a declaration, so at most 64 are created, each on first use. A
    // failure is reported with code 1060.
    mask &= 63;
    if (!m_declarations[mask])
    {
        std::unique_ptr<Platform::GpuVertexDeclaration> declaration;
        Format message("Unable to create vertex declaration for vertex attributes {0}");
        message << mask;
        ReportDirect3DError(m_gpu->CreateVertexDeclaration(mask, declaration), 1060, message.CStr());
        m_declarations[mask] = TakeGpuObject(declaration);
    }
    return m_declarations[mask].Get();
}

void RenderDevice::SetVertexAttributes(uint32_t mask)
{
    // The declaration is fetched, and created on first use, even when the mask is unchanged. The
    // comparison uses the full mask, so masks 0x41 and 0x01 share a declaration but still rebind
    // it.
    Platform::GpuVertexDeclaration* declaration = GetVertexDeclaration(mask);
    if (mask != m_currentAttributeMask)
    {
        m_gpu->SetVertexDeclaration(declaration);
        m_currentAttributeMask = mask;
    }
}

void RenderDevice::SetShaderProgram(const ShaderProgram& program)
{
    // The vertex and pixel shaders are compared and bound separately. The whole program, attribute
    // mask included, then becomes the cache.
    if (program.vertexShader != m_currentProgram.vertexShader)
        m_gpu->SetVertexShader(program.vertexShader);
    if (program.pixelShader != m_currentProgram.pixelShader)
        m_gpu->SetPixelShader(program.pixelShader);
    m_currentProgram = program;
}

void RenderDevice::SetVertexShaderMatrix(uint32_t reg, const Matrix4& matrix)
{
    // Element r*4+c takes m[c*4+r], so m[1] lands as the first float of the second register. The
    // four rows fill four registers starting at reg.
    float transposed[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transposed[r * 4 + c] = matrix.m[c * 4 + r];
    m_gpu->SetVertexShaderConstantF(reg, transposed, 4);
}

void RenderDevice::SetVertexShaderVector(uint32_t reg, const float values[4])
{
    // One register of four floats.
    m_gpu->SetVertexShaderConstantF(reg, values, 1);
}

void RenderDevice::SetVertexShaderInteger(uint32_t reg, const int32_t values[4])
{
    m_gpu->SetVertexShaderConstantI(reg, values, 1);
}

void RenderDevice::SetPixelShaderMatrix(uint32_t reg, const Matrix4& matrix)
{
    float transposed[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transposed[r * 4 + c] = matrix.m[c * 4 + r];
    m_gpu->SetPixelShaderConstantF(reg, transposed, 4);
}

void RenderDevice::SetPixelShaderVector(uint32_t reg, const float values[4])
{
    m_gpu->SetPixelShaderConstantF(reg, values, 1);
}

void RenderDevice::SetPixelShaderInteger(uint32_t reg, const int32_t values[4])
{
    m_gpu->SetPixelShaderConstantI(reg, values, 1);
}

// --- Targets -------------------------------------------------------------------

void RenderDevice::BeginRenderTarget(RenderTarget* target)
{
    // A target that has surfaces is treated as a PooledRenderTarget. A target without surfaces
    // only changes the viewport and becomes current.
    m_renderTargetActive = true;
    RenderTargetSurfaces* surfaces = target->GetSurfaces();
    if (surfaces != nullptr)
    {
        auto* pooled = static_cast<PooledRenderTarget*>(target);
        const TextureRef texture = pooled->GetTexture();
        if (texture.IsValid() && IsDepthFormat(texture->GetFormat()))
        {
            // A depth texture is drawn alone, with no colour surface to fill.
            m_gpu->SetRenderTarget(nullptr);
            m_gpu->SetDepthStencilSurface(surfaces->drawSurface);
        }
        else
        {
            // The target's own depth-stencil surface wins over its depth texture surface.
            m_gpu->SetRenderTarget(surfaces->drawSurface);
            // A target without its own depth surface keeps the one bound before.
            if (surfaces->depthStencilSurface)
                m_gpu->SetDepthStencilSurface(surfaces->depthStencilSurface.Get());
            else if (surfaces->depthTextureSurface != nullptr)
                m_gpu->SetDepthStencilSurface(surfaces->depthTextureSurface);
        }
    }
    const Viewport viewport = target->GetViewport();
    // The viewport always spans depth 0..1.
    m_gpu->SetViewport(
        {viewport.GetX(), viewport.GetY(), viewport.GetWidth(), viewport.GetHeight(), 0.0f, 1.0f});
    m_currentTarget = target;
}

void RenderDevice::EndRenderTarget()
{
    m_renderTargetActive = false;
    RenderTargetSurfaces* surfaces = m_currentTarget ? m_currentTarget->GetSurfaces() : nullptr;
    // A target with a resolve surface gets its draw surface copied into it when drawing ends. Then
    // no target is current.
    if (surfaces != nullptr && surfaces->resolveSurface != nullptr)
        m_gpu->StretchRect(surfaces->drawSurface, surfaces->resolveSurface);
    m_currentTarget = nullptr;
}

bool RenderDevice::CopyTargetContents(RenderTarget* from, RenderTarget* to)
{
    RenderTargetSurfaces* source = from != nullptr ? from->GetSurfaces() : nullptr;
    RenderTargetSurfaces* destination = to != nullptr ? to->GetSurfaces() : nullptr;
    // Returns false when either target or either draw surface is missing. It returns true only
    // when the copy succeeds.
    if (source == nullptr || destination == nullptr || source->drawSurface == nullptr ||
        destination->drawSurface == nullptr)
        return false;
    return m_gpu->StretchRect(source->drawSurface, destination->drawSurface) == Platform::kGpuOk;
}

void RenderDevice::BindBackBuffer(RenderTarget* target)
{
    // The back buffer surfaces are bound, but the viewport comes from the given target.
    // m_renderTargetActive is not changed.
    m_gpu->SetRenderTarget(m_backBufferTarget->GetColourSurface());
    m_gpu->SetDepthStencilSurface(m_backBufferTarget->GetDepthSurface());
    const Viewport viewport = target->GetViewport();
    m_gpu->SetViewport(
        {viewport.GetX(), viewport.GetY(), viewport.GetWidth(), viewport.GetHeight(), 0.0f, 1.0f});
    m_currentTarget = target;
}

RenderTarget* RenderDevice::GetBackBufferTarget()
{
    return m_backBufferTarget.Get();
}

// --- Drawing -------------------------------------------------------------------

void RenderDevice::DrawGeometryPart(GeometryPart* part)
{
    Geometry* geometry = part->GetGeometry();
    VertexData* vertices = geometry->GetVertexData();
    IndexData* indices = part->GetIndexData();
    // The stride comes from the vertex mask. The stream is set only when the vertices have a GPU
    // part.
    const uint32_t stride = VertexStride(vertices->GetMask());
    if (VertexBufferPart* vertexPart = vertices->GetGpuPart())
        m_gpu->SetStreamSource(vertexPart->GetBuffer(), vertexPart->GetByteOffset(), stride);
    IndexBufferPart* indexPart = indices->GetGpuPart();
    // Without an index GPU part nothing is drawn.
    if (indexPart == nullptr)
        return;
    m_gpu->SetIndices(indexPart->GetBuffer());
    // The byte offset is halved to get the start index, so 16-bit indices are assumed. For
    // example, 6 indices at byte offset 12 start at index 6 and draw 2 triangles.
    m_gpu->DrawIndexedPrimitive(0, 0, vertices->GetCount(), indexPart->GetByteOffset() / 2,
                                indices->GetCount() / 3);
}

void RenderDevice::Clear(const Colour& colour, uint32_t flags)
{
    // Only the low three flag bits are passed on. Depth clears to 1.0 and stencil to 0.
    m_gpu->Clear(flags & 7u, PackColourArgb(colour), 1.0f, 0);
}

Platform::GpuResult RenderDevice::BeginScene()
{
    // The flag is set whatever the layer returns. EndScene clears it in the same way.
    m_inScene = true;
    return m_gpu->BeginScene();
}

Platform::GpuResult RenderDevice::EndScene()
{
    m_inScene = false;
    return m_gpu->EndScene();
}

DisplayInfo RenderDevice::GetDisplayInfo()
{
    const Platform::GpuScreenInfo screen = m_gpu->GetScreenInfo();
    return {screen.physicalAspect, screen.desktopWidth, screen.desktopHeight, m_reserved};
}

// --- Snapshots -----------------------------------------------------------------

StateSnapshot* RenderDevice::CaptureStateSnapshot()
{
    // The caches are copied next to the GPU state block, so a later restore brings back both and
    // keeps the change tests correct.
    SharedPtr<StateSnapshot> snapshot = MakeShared<StateSnapshot>();
    snapshot->renderState = m_renderStateCache;
    snapshot->samplers = m_samplerCache;
    snapshot->attributeMask = m_currentAttributeMask;
    snapshot->program = m_currentProgram;
    std::unique_ptr<Platform::GpuStateBlock> block;
    ReportDirect3DError(m_gpu->CreateStateBlock(block), 1150,
                        "Unable to capture all render states of the render context. CreateStateBlock failed");
    snapshot->block = TakeGpuObject(block);
    // The list owns the snapshot. The raw pointer returned stays valid until DeleteStateSnapshot
    // or the destructor.
    m_snapshots.PushBack(snapshot);
    return snapshot.Get();
}

void RenderDevice::ApplyStateSnapshot(StateSnapshot* snapshot)
{
    const auto found =
        std::find_if(m_snapshots.begin(), m_snapshots.end(),
                     [snapshot](const SharedPtr<StateSnapshot>& s) { return s.Get() == snapshot; });
    // Only a pointer still in the list is restored.
    if (found == m_snapshots.end())
        return; // not one of ours: nothing to restore
    m_renderStateCache = snapshot->renderState;
    m_samplerCache = snapshot->samplers;
    m_currentAttributeMask = snapshot->attributeMask;
    m_currentProgram = snapshot->program;
    m_gpu->ApplyStateBlock(snapshot->block.Get());
}

bool RenderDevice::DeleteStateSnapshot(StateSnapshot* snapshot)
{
    const auto found =
        std::find_if(m_snapshots.begin(), m_snapshots.end(),
                     [snapshot](const SharedPtr<StateSnapshot>& s) { return s.Get() == snapshot; });
    // Returns false for an unknown snapshot or one already deleted.
    if (found == m_snapshots.end())
        return false;
    m_snapshots.Erase(found);
    return true;
}

// --- Pools and textures ----------------------------------------------------------

void RenderDevice::CreatePools()
{
    // Called by RenderDeviceOwner's constructor once the device is fully built.
    m_textureTable = CreateTextureTable();
    m_renderTargetPool = CreateRenderTargetPool();
    m_geometryGroup = CreateGeometryGroup();
}

void RenderDevice::DestroyPools()
{
    // Pooled targets release their textures into the table, so the pool goes first.
    m_renderTargetPool.Reset();
    m_textureTable.Reset();
    // The geometry group goes after the table.
    m_geometryGroup.Reset();
}

OwnerPtr<TextureTable> RenderDevice::CreateTextureTable()
{
    return MakeOwned<TextureTable>(this);
}

OwnerPtr<RenderTargetPool> RenderDevice::CreateRenderTargetPool()
{
    return MakeOwned<RenderTargetPool>(this);
}

OwnerPtr<GeometryGroup> RenderDevice::CreateGeometryGroup()
{
    return MakeOwned<GeometryGroup>(this);
}

Texture* RenderDevice::GetDefaultTexture(uint32_t index)
{
    // Valid indices are 0 to 2. Any other index gives null.
    return index < 3 ? m_defaultTextures[index].Get() : nullptr;
}

void RenderDevice::CreateDefaultTextures()
{
    static const char* const kNames[] = {"DefaultWhite", "DefaultBlack", "DefaultLinear"};
    // Creates three textures, named white, black and linear in that order. Each is labelled DXT1,
    // and its size comes from the image info.
    for (uint32_t i = 0; i < 3; ++i)
    {
        const ByteVector file = MakeDefaultImage(i);
        std::unique_ptr<Platform::GpuTexture> gpu;
        Platform::GpuImageInfo info;
        m_gpu->CreateTextureFromFileInMemory(file.Data(), file.Size(), gpu, &info);
        m_defaultTextures[i] =
            MakeOwned<Texture>(MakeStringId(kNames[i]), info.width, info.height, kTextureDxt1);
        m_defaultTextures[i]->SetGpuTexture(TakeGpuObject(gpu));
    }
}

// --- Matrices --------------------------------------------------------------------

void RenderDevice::MakePerspectiveMatrix(Matrix4& out, float fovY, float aspect, float zNear, float zFar)
{
    // Example: fovY of 90 degrees gives yScale 1, and aspect 2 gives xScale 0.5.
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    std::fill(std::begin(out.m), std::end(out.m), 0.0f);
    out.m[0] = xScale;
    out.m[5] = yScale;
    // With near 1 and far 101, m[10] = 1.01 and m[14] = -1.01. Since m[11] = 1 carries z into w,
    // depth 1 maps to 0 and depth 101 maps to 1.
    out.m[10] = zFar / (zFar - zNear);
    out.m[11] = 1.0f;
    out.m[14] = -zNear * zFar / (zFar - zNear);
}

void RenderDevice::MakeOrthographicMatrix(Matrix4& out, float width, float height, float zNear, float zFar)
{
    // Depth becomes (z - zNear) / (zFar - zNear). For example, width 2, height 2 and depth 0..1
    // give scale 1 everywhere and no offset.
    out = Matrix4();
    out.m[0] = 2.0f / width;
    out.m[5] = 2.0f / height;
    out.m[10] = 1.0f / (zFar - zNear);
    out.m[14] = zNear / (zNear - zFar);
}

// --- Frame, loss and reset ---------------------------------------------------------

template <typename Call> void RenderDevice::TellListeners(Call call)
{
    // By index: a listener may register another while it is told.
    for (size_t i = 0; i < m_listeners.Size(); ++i)
        call(m_listeners[i]);
}

Platform::GpuResult RenderDevice::Present()
{
    const Platform::GpuResult result = m_gpu->Present();
    // Listeners hear of the loss once. m_lost stays set until Reset ends.
    if (result == Platform::kGpuDeviceLost && !m_lost)
    {
        m_lost = true;
        TellListeners([this](DeviceListener* listener) { listener->OnDeviceLost(this); });
    }
    return result;
}

void RenderDevice::Reset()
{
    // Listeners hear of the loss here only if Present has not already told them.
    if (!m_lost)
        TellListeners([this](DeviceListener* listener) { listener->OnDeviceLost(this); });
    m_gpu->EvictManagedResources();
    SetWindowMode();
    BuildPresentParameters();
    ReportDirect3DError(m_gpu->Reset(m_present), 1180, "Unable to reset D3D device");
    // The caches are zeroed after the GPU reset so that they match the new device state.
    ApplyDefaultStates();
    // Every listener's OnDeviceReset runs before any listener's OnDeviceResetDone.
    TellListeners([this](DeviceListener* listener) { listener->OnDeviceReset(this); });
    TellListeners([this](DeviceListener* listener) { listener->OnDeviceResetDone(this); });
    m_lost = false;
}

bool RenderDevice::IsDeviceLost()
{
    const Platform::GpuResult result = m_gpu->TestCooperativeLevel();
    // Both lost and not-reset count as lost. CanReset is true only for not-reset.
    return result == Platform::kGpuDeviceLost || result == Platform::kGpuDeviceNotReset;
}

bool RenderDevice::CanReset()
{
    return m_gpu->TestCooperativeLevel() == Platform::kGpuDeviceNotReset;
}

void RenderDevice::SetDisplayMode(uint32_t width, uint32_t height, uint32_t fullscreen, uint32_t verticalSync)
{
    // A fullscreen value of 0 means windowed, and any other value means fullscreen. Vertical sync
    // is on only for exactly 1. When nothing changes, no reset happens.
    const bool windowed = fullscreen == 0;
    const bool vsync = verticalSync == 1;
    if (width == m_settings.width && height == m_settings.height && windowed == m_settings.windowed &&
        vsync == m_settings.verticalSync)
        return;
    m_settings.width = width;
    m_settings.height = height;
    m_settings.windowed = windowed;
    m_settings.verticalSync = vsync;
    // Only fullscreen equal to 1 looks up the refresh rate. An unlisted size keeps the earlier
    // rate.
    if (fullscreen == 1)
        for (const auto& mode : m_displayModes)
            if (mode.width == width && mode.height == height)
                m_settings.refreshRate = mode.refreshRate;
    Reset();
}

bool RenderDevice::IsDisplayModeListed(uint32_t width, uint32_t height) const
{
    return std::any_of(m_displayModes.begin(), m_displayModes.end(),
                       [&](const auto& mode) { return mode.width == width && mode.height == height; });
}

bool RenderDevice::SupportsAntialiasing(uint32_t level)
{
    if (level == 0)
        return true;
    const uint32_t samples = SamplesOfLevel(level);
    // Both formats must support the level's sample count, both fullscreen and windowed, before the
    // stretch-from-textures flag decides the result.
    for (bool windowed : {false, true})
        for (Platform::GpuFormat format : {Platform::GpuFormat::A8R8G8B8, Platform::GpuFormat::D24S8})
            if (!m_gpu->CheckMultisample(format, windowed, samples))
                return false;
    return m_stretchFromTextures;
}

void RenderDevice::AddListener(DeviceListener* listener)
{
    // Nothing stops the same listener from being added twice. RemoveListener erases only the first
    // match.
    m_listeners.PushBack(listener);
}

void RenderDevice::RemoveListener(DeviceListener* listener)
{
    DeviceListener** found = FindPointer(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.Erase(found);
}

// --- Owner ----------------------------------------------------------------------

RenderDeviceOwner::RenderDeviceOwner(OwnerPtr<RenderDevice> device)
    : m_device(static_cast<OwnerPtr<RenderDevice>&&>(device))
{
    // The pools are created after the device exists. The destructor destroys them before the
    // device, so the device's own DestroyPools finds them already gone.
    m_device->CreatePools();
}

RenderDeviceOwner::~RenderDeviceOwner()
{
    m_device->DestroyPools();
    m_device.Reset();
}

OwnerPtr<RenderDeviceOwner> CreateRenderDevice(const DeviceSettings& settings)
{
    // The window is created first, because the GL settings take its SDL window, or null when it
    // has no handle.
    OwnerPtr<AppWindow> window = MakeOwned<AppWindow>(settings.title, static_cast<int32_t>(settings.width),
                                                      static_cast<int32_t>(settings.height),
                                                      static_cast<uint16_t>(settings.iconResourceId));
    Platform::GlDeviceSettings gl;
    gl.title = settings.title.CStr();
    gl.window = window->GetHandle() ? window->GetHandle()->GetSdlWindow() : nullptr;
    gl.present.width = settings.width;
    gl.present.height = settings.height;
    gl.present.windowed = settings.windowed;
    gl.present.verticalSync = settings.verticalSync;
    Platform::GpuResult result = Platform::kGpuOk;
    // The GPU layer reports in std::string and hands its device over in a std::unique_ptr.
    std::string error;
    std::unique_ptr<Platform::GpuDevice> gpu = Platform::CreateGlGpuDevice(gl, result, error);
    // On failure the layer's error text is appended to the fatal message, and an empty owner is
    // returned.
    if (!gpu)
    {
        Format message("Unable to create Direct3D COM object. {0}");
        message << error.c_str();
        FatalError(1000, message.CStr());
        return OwnerPtr<RenderDeviceOwner>();
    }
    return MakeOwned<RenderDeviceOwner>(
        MakeOwned<RenderDevice>(settings, TakeGpuObject(gpu), static_cast<OwnerPtr<AppWindow>&&>(window)));
}
