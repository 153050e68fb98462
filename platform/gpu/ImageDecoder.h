#pragma once
// Decoding of image files held in memory: TGA (uncompressed and RLE, grey,
// 24 and 32 bit), JPEG (through libjpeg) and DDS (DXT1, DXT3, DXT5 and 32-bit
// uncompressed). Every reader checks its sizes against the bytes it has.

#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

struct DecodedImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    // Rgba8 (bytes R, G, B, A, top row first) or one of the DXT formats.
    GpuFormat format = GpuFormat::Unknown;
    // Level 0 first; DDS files may carry more levels.
    std::vector<std::vector<uint8_t>> levels;
};

enum class ImageDecodeResult
{
    Ok,
    UnknownFormat,
    Truncated,
    Unsupported,
    Corrupt,
};

ImageDecodeResult DecodeImage(const void* data, size_t size, DecodedImage& image);

// Decompresses DXT blocks of one level to RGBA bytes.
void DecompressDxt(GpuFormat format, const uint8_t* blocks, uint32_t width, uint32_t height,
                   std::vector<uint8_t>& rgba);

// Bytes of one level of a DXT format.
size_t DxtLevelSize(GpuFormat format, uint32_t width, uint32_t height);

// Resamples RGBA bytes to a new size with a box/bilinear filter.
void ResampleRgba(const std::vector<uint8_t>& source, uint32_t width, uint32_t height, uint32_t newWidth,
                  uint32_t newHeight, std::vector<uint8_t>& result);

} // namespace Platform
