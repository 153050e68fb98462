#pragma once
// The two 32-bit words that describe a draw's fixed-function state: the
// render-state word (blending, culling, fill, depth, colour writes) and the
// sampler word of a texture stage (filters, addressing, border colour).

#include <cstdint>

using RenderStateWord = uint32_t;
using SamplerWord = uint32_t;

enum BlendMode : uint32_t
{
    kBlendOpaque = 0,
    kBlendAdditive = 1,
    kBlendMultiply = 2,
    kBlendAlpha = 3,
    kBlendPremultiplied = 4,
};

enum DepthMode : uint32_t
{
    kDepthDefault = 0, // test, and write when opaque
    kDepthOff = 1,
    kDepthTestWrite = 2,
    kDepthTestOnly = 3,
    kDepthAlwaysWrite = 4,
};

namespace RenderWord
{
constexpr uint32_t Blend(RenderStateWord w)
{
    return w & 7u;
}
constexpr uint32_t Cull(RenderStateWord w)
{
    return (w >> 3) & 3u;
}
constexpr uint32_t Wireframe(RenderStateWord w)
{
    return (w >> 5) & 3u;
}
constexpr uint32_t Depth(RenderStateWord w)
{
    return (w >> 7) & 7u;
}
constexpr uint32_t ColourWritesOff(RenderStateWord w)
{
    return (w >> 10) & 3u;
}

constexpr RenderStateWord Make(uint32_t blend, uint32_t cullOff, uint32_t wireframe, uint32_t depth,
                               uint32_t colourOff)
{
    return (blend & 7u) | ((cullOff & 3u) << 3) | ((wireframe & 3u) << 5) | ((depth & 7u) << 7) |
           ((colourOff & 3u) << 10);
}
} // namespace RenderWord

namespace SamplerBits
{
constexpr uint32_t MinFilter(SamplerWord w)
{
    return w & 3u;
}
constexpr uint32_t MagFilter(SamplerWord w)
{
    return (w >> 2) & 3u;
}
constexpr uint32_t MipFilter(SamplerWord w)
{
    return (w >> 4) & 3u;
}
constexpr uint32_t AddressU(SamplerWord w)
{
    return (w >> 6) & 7u;
}
constexpr uint32_t AddressV(SamplerWord w)
{
    return (w >> 9) & 7u;
}
constexpr uint32_t AddressW(SamplerWord w)
{
    return (w >> 12) & 7u;
}
constexpr uint32_t Border(SamplerWord w)
{
    return (w >> 15) & 3u;
}
} // namespace SamplerBits

// Linear filters, wrap on all axes, opaque black border.
constexpr SamplerWord kDefaultSamplerWord = 0x8015u;
