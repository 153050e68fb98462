#pragma once
// Small image files made in memory for texture tests: an RGBA picture is
// written as TGA (bottom-up rows), baseline JPEG or DXT1 DDS.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace TestImages
{

struct Rgba
{
    uint8_t r, g, b, a;
};

// A width x height picture of four quadrants: red, green (top), blue, white (bottom).
inline std::vector<Rgba> Quadrants(uint32_t width, uint32_t height)
{
    std::vector<Rgba> pixels(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                             : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
            pixels[static_cast<size_t>(y) * width + x] = c;
        }
    return pixels;
}

inline void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Uncompressed 32-bit TGA with the bottom row first (the format's default origin).
inline std::vector<uint8_t> MakeTga(const std::vector<Rgba>& pixels, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutU16(out, width);
    PutU16(out, height);
    out.push_back(32);
    out.push_back(8); // 8 alpha bits, bottom-left origin
    for (uint32_t y = height; y-- > 0;)
        for (uint32_t x = 0; x < width; ++x)
        {
            const Rgba& c = pixels[static_cast<size_t>(y) * width + x];
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    return out;
}

inline std::vector<uint8_t> MakeJpeg(const std::vector<Rgba>& pixels, uint32_t width, uint32_t height)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(width * 3);
    while (info.next_scanline < height)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const Rgba& c = pixels[static_cast<size_t>(info.next_scanline) * width + x];
            row[x * 3] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

inline uint16_t To565(const Rgba& c)
{
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// DXT1 DDS whose every 4x4 block is the solid colour of its top-left texel;
// levels mip levels, each level sampled from the picture by block.
inline std::vector<uint8_t> MakeDxt1Dds(const std::vector<Rgba>& pixels, uint32_t width, uint32_t height,
                                        uint32_t levels)
{
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    PutU32(out, 124);
    PutU32(out, 0x1 | 0x2 | 0x4 | 0x1000 | (levels > 1 ? 0x20000u : 0u));
    PutU32(out, height);
    PutU32(out, width);
    PutU32(out, ((width + 3) / 4) * ((height + 3) / 4) * 8);
    PutU32(out, 0);
    PutU32(out, levels);
    for (int i = 0; i < 11; ++i)
        PutU32(out, 0);
    PutU32(out, 32);  // pixel format size
    PutU32(out, 0x4); // four-cc
    out.insert(out.end(), {'D', 'X', 'T', '1'});
    for (int i = 0; i < 5; ++i)
        PutU32(out, 0);
    PutU32(out, 0x1000 | (levels > 1 ? 0x400008u : 0u));
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
    uint32_t w = width, h = height;
    for (uint32_t level = 0; level < levels; ++level)
    {
        for (uint32_t by = 0; by < (h + 3) / 4; ++by)
            for (uint32_t bx = 0; bx < (w + 3) / 4; ++bx)
            {
                const uint32_t sx = bx * 4 * width / w;
                const uint32_t sy = by * 4 * height / h;
                const uint16_t c = To565(pixels[static_cast<size_t>(sy) * width + sx]);
                PutU16(out, c);
                PutU16(out, 0); // c0 > c1 keeps the block opaque; c0 == 0 only for black
                PutU32(out, 0);
            }
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return out;
}

} // namespace TestImages
