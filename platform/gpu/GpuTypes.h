#pragma once
// Values and records shared by the GPU layer and the render device: results,
// render and sampler states, formats, usages and the small records passed
// through the layer. They are named by role; the numeric values of states that
// the device sends (blend factors, compare functions, cull and fill modes,
// addressing, filters) follow the classic fixed-function numbering so that
// recorded calls read like the device's own tables.

#include <cstdint>

namespace Platform
{

// Result of a GPU call: 0 success, negative failure (the device turns
// failures into fatal codes by this value).
using GpuResult = int32_t;

constexpr GpuResult kGpuOk = 0;
constexpr GpuResult kGpuInvalidCall = static_cast<GpuResult>(0x8876086Cu);
constexpr GpuResult kGpuOutOfMemory = static_cast<GpuResult>(0x8007000Eu);
constexpr GpuResult kGpuOutOfVideoMemory = static_cast<GpuResult>(0x8876017Cu);
constexpr GpuResult kGpuNotAvailable = static_cast<GpuResult>(0x8876086Au);
constexpr GpuResult kGpuDeviceLost = static_cast<GpuResult>(0x88760868u);
constexpr GpuResult kGpuDeviceNotReset = static_cast<GpuResult>(0x88760869u);
constexpr GpuResult kGpuDriverInternalError = static_cast<GpuResult>(0x88760827u);

// The symbolic name of a result as shown in fatal-error messages.
const char* GpuResultName(GpuResult result);

enum class GpuRenderState : uint32_t
{
    SrcBlend,
    DestBlend,
    AlphaBlendEnable,
    ZWriteEnable,
    SeparateAlphaBlendEnable,
    SrcBlendAlpha,
    DestBlendAlpha,
    ZEnable,
    ZFunc,
    CullMode,
    FillMode,
    ColourWriteEnable,
    Count
};

enum class GpuSamplerState : uint32_t
{
    AddressU,
    AddressV,
    AddressW,
    MinFilter,
    MagFilter,
    MipFilter,
    BorderColour,
    Count
};

enum GpuBlend : uint32_t
{
    kGpuBlendZero = 1,
    kGpuBlendOne = 2,
    kGpuBlendSrcAlpha = 5,
    kGpuBlendInvSrcAlpha = 6,
    kGpuBlendDestColour = 9,
};

enum GpuCompare : uint32_t
{
    kGpuCompareLessEqual = 4,
    kGpuCompareAlways = 8,
};

enum GpuCull : uint32_t
{
    kGpuCullNone = 1,
    kGpuCullClockwise = 2,
    kGpuCullCounterClockwise = 3,
};

enum GpuFill : uint32_t
{
    kGpuFillWireframe = 2,
    kGpuFillSolid = 3,
};

enum GpuAddress : uint32_t
{
    kGpuAddressWrap = 1,
    kGpuAddressClamp = 3,
    kGpuAddressBorder = 4,
};

enum GpuFilter : uint32_t
{
    kGpuFilterNone = 0,
    kGpuFilterPoint = 1,
    kGpuFilterLinear = 2,
    kGpuFilterAnisotropic = 3,
};

// Surface and texture formats the device creates.
enum class GpuFormat : uint32_t
{
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    R32F,
    R16F,
    R5G6B5,
    A8,
    D16,
    D24X8,
    D24S8,
    Dxt1,
    Dxt3,
    Dxt5,
};

enum GpuUsage : uint32_t
{
    kGpuUsageNone = 0,
    kGpuUsageRenderTarget = 1,
    kGpuUsageDepthStencil = 2,
    kGpuUsageDynamic = 0x200,
    kGpuUsageWriteOnly = 8,
};

enum GpuLockFlags : uint32_t
{
    kGpuLockNone = 0,
    kGpuLockDiscard = 0x2000,
    kGpuLockNoOverwrite = 0x1000,
    kGpuLockNoSysLock = 0x800,
};

enum GpuClearFlags : uint32_t
{
    kGpuClearTarget = 1,
    kGpuClearDepth = 2,
    kGpuClearStencil = 4,
};

// Vertex attribute bits, also the layout of an interleaved vertex
// (position, normal, colour0, texcoord0, texcoord1 in that order).
enum GpuVertexAttribute : uint32_t
{
    kGpuAttributePosition = 0x01,
    kGpuAttributeNormal = 0x02,
    kGpuAttributeTexCoord0 = 0x04,
    kGpuAttributeTexCoord1 = 0x08,
    kGpuAttributeColour0 = 0x10,
    kGpuAttributeColour1 = 0x20,
};

struct GpuViewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

struct GpuDisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    GpuFormat format = GpuFormat::Unknown;
};

// What a device creation or reset asks for.
struct GpuPresentParameters
{
    uint32_t width = 0;
    uint32_t height = 0;
    GpuFormat backBufferFormat = GpuFormat::Unknown;
    uint32_t backBufferCount = 0;
    bool windowed = true;
    GpuFormat depthStencilFormat = GpuFormat::D24S8;
    uint32_t refreshRate = 0;
    bool verticalSync = false;
};

struct GpuCaps
{
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t vertexShaderVersion = 0; // major << 8 | minor
    uint32_t pixelShaderVersion = 0;
    bool powerOfTwoOnly = false;
    bool nonPowerOfTwoConditional = true;
    bool stretchFromTextures = true;
    uint32_t maxSamples = 0;
};

struct GpuAdapterInfo
{
    uint32_t vendorId = 0;
    bool depthTextureD24X8 = false; // a D24X8 depth-stencil texture can be made
    bool depthTextureDf24 = false;
};

struct GpuImageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t mipLevels = 0;
    GpuFormat format = GpuFormat::Unknown;
};

// Physical and desktop size of the screen.
struct GpuScreenInfo
{
    float physicalAspect = 0.0f;
    uint32_t desktopWidth = 0;
    uint32_t desktopHeight = 0;
};

} // namespace Platform
