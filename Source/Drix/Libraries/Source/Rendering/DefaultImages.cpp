/*
 * Builds the built-in images as in-memory DDS files with DXT1 blocks. PutHeader writes the fixed
 * header, then each mip level follows as 8-byte blocks of two RGB565 colours and a 32-bit index
 * word. MakeDefaultImage picks a uniform solid image or a horizontal grey ramp.
 */
#include "Rendering/DefaultImages.h"

#include <algorithm>

namespace
{
void Put16(ByteVector& out, uint32_t v)
{
    out.PushBack(static_cast<uint8_t>(v));
    out.PushBack(static_cast<uint8_t>(v >> 8));
}

void Put32(ByteVector& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutHeader(ByteVector& out, uint32_t width, uint32_t height, uint32_t levels)
{
    out.Clear();
    out.AppendBytes("DDS ", 4);
    Put32(out, 124);
    Put32(out,
          0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000); // caps, height, width, format, mips, linear size
    Put32(out, height);
    Put32(out, width);
    // The top level's linear size is 8 bytes per 4 x 4 block: 256 x 4 gives 64 * 1 * 8 = 512.
    Put32(out, std::max(1u, (width + 3) / 4) * std::max(1u, (height + 3) / 4) * 8);
    Put32(out, 0);
    Put32(out, levels);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    Put32(out, 0x4);
    out.AppendBytes("DXT1", 4);
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    Put32(out, 0x1000 | 0x8 | 0x400000); // texture, complex, mip map
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
}

uint32_t Grey565(uint32_t grey)
{
    // Keeps the top 5, 6 and 5 bits of one grey byte: 255 gives 0xFFFF, 0 gives 0.
    return ((grey >> 3) << 11) | ((grey >> 2) << 5) | (grey >> 3);
}

// One DXT1 block of a solid colour pair and index word.
void PutBlock(ByteVector& out, uint32_t c0, uint32_t c1, uint32_t indices)
{
    Put16(out, c0);
    Put16(out, c1);
    Put32(out, indices);
}

ByteVector Solid(bool white)
{
    ByteVector out;
    PutHeader(out, 4, 4, 3);
    // Levels 4 x 4, 2 x 2 and 1 x 1 each still take one whole block.
    for (int level = 0; level < 3; ++level)
    {
        if (white)
            // Every texel two thirds of white and one third of (246, 255, 246): (252, 255, 252).
            PutBlock(out, 0xFFFF, (30u << 11) | (63u << 5) | 30u, 0xAAAAAAAAu);
        else
            PutBlock(out, 0, 0, 0);
    }
    return out;
}

ByteVector Ramp()
{
    ByteVector out;
    PutHeader(out, 256, 4, 9);
    uint32_t width = 256;
    uint32_t height = 4;
    for (int level = 0; level < 9; ++level)
    {
        const uint32_t blocksX = std::max(1u, (width + 3) / 4);
        const uint32_t blocksY = std::max(1u, (height + 3) / 4);
        for (uint32_t by = 0; by < blocksY; ++by)
            for (uint32_t bx = 0; bx < blocksX; ++bx)
            {
                // Clamping to the last column lets levels narrower than four texels reuse it, and
                // a 1-texel-wide level is white.
                auto grey = [width](uint32_t x)
                {
                    x = std::min(x, width - 1);
                    return width > 1 ? x * 255 / (width - 1) : 255u;
                };
                const uint32_t low = Grey565(grey(bx * 4));
                const uint32_t high = Grey565(grey(bx * 4 + 3));
                uint32_t indices = 0;
                // Equal end colours leave every index 0, a solid block. At width 4 a block runs
                // from grey 0 to 255, so high is 0xFFFF and low is 0. With c0 above c1, DXT1 uses
                // its four-colour mode, where index 3 lies one third of the way from low toward
                // high.
                if (high != low)
                {
                    // c0 = right end, c1 = left end: texels 0..3 take 1, 3, 2, 0.
                    static const uint32_t kRow[4] = {1, 3, 2, 0};
                    for (uint32_t y = 0; y < 4; ++y)
                        for (uint32_t x = 0; x < 4; ++x)
                            indices |= kRow[x] << (2 * (y * 4 + x));
                }
                PutBlock(out, high, low, indices);
            }
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    return out;
}
} // namespace

ByteVector MakeDefaultImage(uint32_t index)
{
    switch (index)
    {
    case 0:
        return Solid(true);
    case 1:
        return Solid(false);
    // Any index above 1 gives the ramp.
    default:
        return Ramp();
    }
}
