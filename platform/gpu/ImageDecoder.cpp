/*
 * Turns TGA, JPEG and DDS file bytes into a DecodedImage, and provides DXT block decompression and
 * bilinear resampling for later use. DecodeImage picks a decoder from the leading bytes. Each
 * decoder rejects sides larger than kMaxImageSide and fills the image's width, height, format and
 * levels, or returns an ImageDecodeResult code explaining why it could not. Uncompressed results
 * hold four bytes per texel in R, G, B, A order, even though the format is labelled A8R8G8B8.
 * Compressed DDS levels keep their raw block bytes, which DecompressDxt can later expand the same
 * way.
 */
#include "platform/gpu/ImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace Platform
{
namespace
{

// Little-endian reads. The caller must make sure that two or four bytes are available at p.
uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Caps either side of a decoded image. At 16384 x 16384, the four-byte store of one level is 1
// GiB.
constexpr uint32_t kMaxImageSide = 16384;

// --- TGA ---------------------------------------------------------------------

ImageDecodeResult DecodeTga(const uint8_t* data, size_t size, DecodedImage& image)
{
    // 18 bytes is the fixed TGA header. Width and height are little-endian at offsets 12 and 14,
    // the bit depth is at 16, and the descriptor is at 17.
    if (size < 18)
        return ImageDecodeResult::Truncated;
    const uint8_t idLength = data[0];
    const uint8_t colourMapType = data[1];
    const uint8_t type = data[2];
    const uint32_t width = ReadU16(data + 12);
    const uint32_t height = ReadU16(data + 14);
    const uint32_t bits = data[16];
    const uint8_t descriptor = data[17];
    // Colour-mapped images are refused. Only true-colour type 2, grey type 3 and their run-length
    // forms 10 and 11 are accepted.
    if (colourMapType != 0)
        return ImageDecodeResult::Unsupported;
    const bool rle = type == 10 || type == 11;
    const bool grey = type == 3 || type == 11;
    if (type != 2 && type != 3 && type != 10 && type != 11)
        return ImageDecodeResult::Unsupported;
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return ImageDecodeResult::Corrupt;
    if ((grey && bits != 8) || (!grey && bits != 24 && bits != 32))
        return ImageDecodeResult::Unsupported;
    const uint32_t bytesPerPixel = bits / 8;
    // Pixel data follows the header and an image ID field of idLength bytes. Checking pos against
    // size here keeps every later size - pos from wrapping.
    size_t pos = 18 + idLength;
    if (pos > size)
        return ImageDecodeResult::Truncated;

    const size_t pixelCount = static_cast<size_t>(width) * height;
    // Pixels stay in file order and at file depth here; reorientation and channel reordering
    // happen afterwards.
    std::vector<uint8_t> raw(pixelCount * bytesPerPixel);
    if (!rle)
    {
        if (size - pos < raw.size())
            return ImageDecodeResult::Truncated;
        std::memcpy(raw.data(), data + pos, raw.size());
    }
    else
    {
        size_t written = 0;
        while (written < pixelCount)
        {
            if (pos >= size)
                return ImageDecodeResult::Truncated;
            const uint8_t header = data[pos++];
            // In a packet header, the low seven bits hold the count minus one, so a packet covers
            // 1..128 pixels. If the high bit is set, one pixel value follows and is repeated;
            // otherwise count literal pixels follow. For example, header 0x83 means four copies of
            // the next pixel.
            const size_t count = (header & 0x7F) + 1u;
            // A packet that runs past the last pixel is Corrupt rather than clipped, which keeps
            // every copy inside raw.
            if (count > pixelCount - written)
                return ImageDecodeResult::Corrupt;
            if (header & 0x80)
            {
                if (size - pos < bytesPerPixel)
                    return ImageDecodeResult::Truncated;
                for (size_t i = 0; i < count; ++i)
                    std::memcpy(&raw[(written + i) * bytesPerPixel], data + pos, bytesPerPixel);
                pos += bytesPerPixel;
            }
            else
            {
                if (size - pos < count * bytesPerPixel)
                    return ImageDecodeResult::Truncated;
                std::memcpy(&raw[written * bytesPerPixel], data + pos, count * bytesPerPixel);
                pos += count * bytesPerPixel;
            }
            written += count;
        }
    }

    // Descriptor bit 5 marks rows stored top first; without it, output row y reads source row
    // height-1-y (height 4: row 0 reads row 3). Bit 4 marks columns stored right to left.
    const bool topFirst = (descriptor & 0x20) != 0;
    const bool rightFirst = (descriptor & 0x10) != 0;
    image.width = width;
    image.height = height;
    image.format = GpuFormat::A8R8G8B8;
    image.levels.assign(1, std::vector<uint8_t>(pixelCount * 4));
    uint8_t* out = image.levels[0].data();
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint32_t sy = topFirst ? y : height - 1 - y;
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t sx = rightFirst ? width - 1 - x : x;
            const uint8_t* s = &raw[(static_cast<size_t>(sy) * width + sx) * bytesPerPixel];
            uint8_t* d = out + (static_cast<size_t>(y) * width + x) * 4;
            if (grey)
            {
                // A grey value is copied into all three colour channels and made opaque.
                d[0] = d[1] = d[2] = s[0];
                d[3] = 255;
            }
            else
            {
                // TGA stores B, G, R and then A at 32 bits. These are written as R, G, B, A, and
                // 24-bit pixels get alpha 255.
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = bytesPerPixel == 4 ? s[3] : 255;
            }
        }
    }
    return ImageDecodeResult::Ok;
}

// --- JPEG --------------------------------------------------------------------

struct JpegErrorManager
{
    // base must stay the first member: libjpeg hands back only the jpeg_error_mgr pointer, and
    // JpegErrorExit casts it to the whole manager.
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Takes the place of libjpeg's fatal-error handler. It jumps back to the setjmp in DecodeJpegInto,
// so a bad stream becomes a false return.
void JpegErrorExit(j_common_ptr info)
{
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    longjmp(manager->jump, 1);
}

// Drops libjpeg's warning and trace messages.
void JpegQuiet(j_common_ptr, int) {}

// Only plain data lives across setjmp here; the pixel store is the caller's.
bool DecodeJpegInto(const uint8_t* data, size_t size, DecodedImage& image, std::vector<uint8_t>& rgb)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.emit_message = JpegQuiet;
    // setjmp returns nonzero only when JpegErrorExit jumps back. The decompressor is then
    // destroyed and the call fails.
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The colour space must be set after the header is read and before decompression starts, so
    // that libjpeg converts its output to RGB.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // After the RGB conversion, each pixel should have three components. Any other count is
    // refused along with oversized or empty images.
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxImageSide ||
        info.output_height > kMaxImageSide || info.output_components != 3)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    image.width = info.output_width;
    image.height = info.output_height;
    rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Each call decodes one scanline into its own row of rgb and advances output_scanline.
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = &rgb[static_cast<size_t>(info.output_scanline) * image.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

ImageDecodeResult DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& image)
{
    std::vector<uint8_t> rgb;
    // Any failure of DecodeJpegInto is reported as Corrupt. On success, the three-byte pixels are
    // widened to four bytes with alpha 255.
    if (!DecodeJpegInto(data, size, image, rgb))
        return ImageDecodeResult::Corrupt;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    image.format = GpuFormat::A8R8G8B8;
    image.levels.assign(1, std::vector<uint8_t>(pixels * 4));
    for (size_t i = 0; i < pixels; ++i)
    {
        image.levels[0][i * 4 + 0] = rgb[i * 3 + 0];
        image.levels[0][i * 4 + 1] = rgb[i * 3 + 1];
        image.levels[0][i * 4 + 2] = rgb[i * 3 + 2];
        image.levels[0][i * 4 + 3] = 255;
    }
    return ImageDecodeResult::Ok;
}

// --- DDS ---------------------------------------------------------------------

constexpr uint32_t FourCc(char a, char b, char c, char d)
{
    // Packs four characters little-endian, which is how a FourCC sits in the DDS header, so the
    // value compares directly with ReadU32 of those bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// Counts the trailing zero bits of mask, which is the shift that brings a channel down to bit 0.
// For example, 0x00FF0000 gives 16, and an empty mask gives 0.
uint32_t MaskShift(uint32_t mask)
{
    uint32_t shift = 0;
    while (mask != 0 && (mask & 1u) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

ImageDecodeResult DecodeDds(const uint8_t* data, size_t size, DecodedImage& image)
{
    // 128 bytes is the magic plus the fixed header. The code reads height at 12, width at 16, mip
    // count at 28, pixel-format flags at 80, FourCC at 84, bit count at 88 and channel masks at
    // 92..104.
    if (size < 128)
        return ImageDecodeResult::Truncated;
    const uint32_t height = ReadU32(data + 12);
    const uint32_t width = ReadU32(data + 16);
    uint32_t mips = ReadU32(data + 28);
    const uint32_t pfFlags = ReadU32(data + 80);
    const uint32_t fourCc = ReadU32(data + 84);
    const uint32_t bitCount = ReadU32(data + 88);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return ImageDecodeResult::Corrupt;
    // A mip count of 0 is read as one level, and larger counts are capped at 16.
    mips = std::clamp<uint32_t>(mips, 1u, 16u);
    image.width = width;
    image.height = height;
    image.levels.clear();
    size_t pos = 128;
    // Flag 0x4 marks FourCC block-compressed data. Flag 0x40 marks uncompressed RGB, which is
    // accepted only at 32 bits per pixel.
    const bool compressed = (pfFlags & 0x4u) != 0;
    if (compressed)
    {
        if (fourCc == FourCc('D', 'X', 'T', '1'))
            image.format = GpuFormat::Dxt1;
        else if (fourCc == FourCc('D', 'X', 'T', '3'))
            image.format = GpuFormat::Dxt3;
        else if (fourCc == FourCc('D', 'X', 'T', '5'))
            image.format = GpuFormat::Dxt5;
        else
            return ImageDecodeResult::Unsupported;
    }
    else if ((pfFlags & 0x40u) != 0 && bitCount == 32)
        image.format = GpuFormat::A8R8G8B8;
    else
        return ImageDecodeResult::Unsupported;

    uint32_t w = width;
    uint32_t h = height;
    for (uint32_t level = 0; level < mips; ++level)
    {
        // Block sizes round up. For example, DXT1 at 10 x 6 is 3 x 2 blocks of 8 bytes, which is
        // 48 bytes.
        const size_t bytes = compressed ? DxtLevelSize(image.format, w, h) : static_cast<size_t>(w) * h * 4;
        if (size - pos < bytes)
        {
            // A short level 0 fails the whole file. A shortfall in a later level ends the chain
            // with the levels already read.
            if (level == 0)
                return ImageDecodeResult::Truncated;
            break; // keep the levels that are there
        }
        if (compressed)
            image.levels.emplace_back(data + pos, data + pos + bytes);
        else
        {
            // Each mask selects one channel, which is then shifted down to its low byte. Alpha is
            // read only when flag 0x1 says the file has it; otherwise it is 255. For example, v =
            // 0x80123456 with red mask 0x00FF0000 gives red 0x12.
            const uint32_t rMask = ReadU32(data + 92), gMask = ReadU32(data + 96),
                           bMask = ReadU32(data + 100), aMask = (pfFlags & 0x1u) ? ReadU32(data + 104) : 0;
            std::vector<uint8_t> rgba(bytes);
            for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
            {
                const uint32_t v = ReadU32(data + pos + i * 4);
                rgba[i * 4 + 0] = static_cast<uint8_t>((v & rMask) >> MaskShift(rMask));
                rgba[i * 4 + 1] = static_cast<uint8_t>((v & gMask) >> MaskShift(gMask));
                rgba[i * 4 + 2] = static_cast<uint8_t>((v & bMask) >> MaskShift(bMask));
                rgba[i * 4 + 3] = aMask ? static_cast<uint8_t>((v & aMask) >> MaskShift(aMask)) : 255;
            }
            image.levels.push_back(std::move(rgba));
        }
        pos += bytes;
        // Each level halves with rounding down but never goes below 1, so 5x3 becomes 2x1 and then
        // 1x1.
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return ImageDecodeResult::Ok;
}

void Rgb565(uint16_t c, uint8_t* out)
{
    // Scales each 5- or 6-bit field so that its maximum becomes 255. For example, red field 31
    // gives 255 and 16 gives 131.
    out[0] = static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31);
    out[1] = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
    out[2] = static_cast<uint8_t>((c & 31) * 255 / 31);
}

// Decodes one 8-byte colour block into 16 RGBA texels.
void DecodeColourBlock(const uint8_t* block, bool allowTransparent, uint8_t texels[16][4])
{
    const uint16_t c0 = ReadU16(block);
    const uint16_t c1 = ReadU16(block + 2);
    uint8_t palette[4][4] = {};
    Rgb565(c0, palette[0]);
    Rgb565(c1, palette[1]);
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    // Comparing c0 > c1 as integers selects four-colour mode. Otherwise the block has three
    // colours plus transparent black, which only DXT1 allows; DXT3 and DXT5 colour blocks always
    // use four colours.
    if (c0 > c1 || !allowTransparent)
    {
        for (int i = 0; i < 3; ++i)
        {
            // The two interpolated colours lie one third and two thirds of the way between the
            // endpoints. For example, channel values 255 and 0 give 170 and 85.
            palette[2][i] = static_cast<uint8_t>((2 * palette[0][i] + palette[1][i]) / 3);
            palette[3][i] = static_cast<uint8_t>((palette[0][i] + 2 * palette[1][i]) / 3);
        }
    }
    else
    {
        for (int i = 0; i < 3; ++i)
            palette[2][i] = static_cast<uint8_t>((palette[0][i] + palette[1][i]) / 2);
        // Index 3 becomes transparent black, with alpha 0.
        palette[3][0] = palette[3][1] = palette[3][2] = palette[3][3] = 0;
    }
    // Each of the 16 texels has a 2-bit palette index. Texel 0 is in the lowest bits, and texels
    // run row by row across the 4 x 4 block.
    const uint32_t bits = ReadU32(block + 4);
    for (int i = 0; i < 16; ++i)
        std::memcpy(texels[i], palette[(bits >> (2 * i)) & 3], 4);
}

} // namespace

size_t DxtLevelSize(GpuFormat format, uint32_t width, uint32_t height)
{
    // Sides are rounded up to whole 4 x 4 blocks. DXT1 blocks take 8 bytes, and other formats take
    // 16.
    const size_t blocks = static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4);
    return blocks * (format == GpuFormat::Dxt1 ? 8 : 16);
}

void DecompressDxt(GpuFormat format, const uint8_t* blocks, uint32_t width, uint32_t height,
                   std::vector<uint8_t>& rgba)
{
    // Output is R, G, B, A bytes, width * height * 4 in size. blocks must hold DxtLevelSize bytes
    // for this width and height.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const size_t blockBytes = format == GpuFormat::Dxt1 ? 8 : 16;
    const uint32_t bw = (width + 3) / 4;
    const uint32_t bh = (height + 3) / 4;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx)
        {
            const uint8_t* block = blocks + (static_cast<size_t>(by) * bw + bx) * blockBytes;
            uint8_t texels[16][4];
            if (format == GpuFormat::Dxt1)
                DecodeColourBlock(block, true, texels);
            else
            {
                // A 16-byte block holds 8 bytes of alpha followed by an ordinary colour block.
                DecodeColourBlock(block + 8, false, texels);
                if (format == GpuFormat::Dxt3)
                    for (int i = 0; i < 16; ++i)
                    {
                        // DXT3 stores an explicit 4-bit alpha per texel, two per byte with the low
                        // nibble first. Multiplying by 17 maps 15 to 255.
                        const uint8_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
                        texels[i][3] = static_cast<uint8_t>(nibble * 17);
                    }
                else
                {
                    // DXT5 stores two alpha endpoints followed by 48 bits of 3-bit indices. When
                    // a0 > a1, six values are interpolated between them; otherwise four are
                    // interpolated and 0 and 255 are added. For example, a0 = 255 and a1 = 0 gives
                    // alphas[2] = 1530 / 7 = 218.
                    const uint8_t a0 = block[0];
                    const uint8_t a1 = block[1];
                    uint8_t alphas[8] = {a0, a1};
                    if (a0 > a1)
                        for (int i = 1; i < 7; ++i)
                            alphas[i + 1] = static_cast<uint8_t>(((7 - i) * a0 + i * a1) / 7);
                    else
                    {
                        for (int i = 1; i < 5; ++i)
                            alphas[i + 1] = static_cast<uint8_t>(((5 - i) * a0 + i * a1) / 5);
                        alphas[6] = 0;
                        alphas[7] = 255;
                    }
                    uint64_t bits = 0;
                    for (int i = 0; i < 6; ++i)
                        bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
                    for (int i = 0; i < 16; ++i)
                        texels[i][3] = alphas[(bits >> (3 * i)) & 7];
                }
            }
            for (uint32_t i = 0; i < 16; ++i)
            {
                // Texel i sits at column i & 3 and row i >> 2 of its block. Texels beyond the
                // image edge in partial blocks are dropped.
                const uint32_t x = bx * 4 + (i & 3);
                const uint32_t y = by * 4 + (i >> 2);
                if (x < width && y < height)
                    std::memcpy(&rgba[(static_cast<size_t>(y) * width + x) * 4], texels[i], 4);
            }
        }
}

// Bilinear resampling that lines up pixel centres: output x maps to source (x + 0.5) * width /
// newWidth - 0.5, clamped at 0, and the neighbours are clamped to the last column and row. For
// example, width 4 to 2 maps x 0 to 0.5, which is an even blend of source texels 0 and 1. source
// must hold width * height * 4 bytes, and both source sizes must be nonzero.
void ResampleRgba(const std::vector<uint8_t>& source, uint32_t width, uint32_t height, uint32_t newWidth,
                  uint32_t newHeight, std::vector<uint8_t>& result)
{
    result.assign(static_cast<size_t>(newWidth) * newHeight * 4, 0);
    for (uint32_t y = 0; y < newHeight; ++y)
    {
        const float fy = std::max(0.0f, (y + 0.5f) * height / newHeight - 0.5f);
        const uint32_t y0 = std::min(static_cast<uint32_t>(fy), height - 1);
        const uint32_t y1 = std::min(y0 + 1, height - 1);
        const float ty = fy - y0;
        for (uint32_t x = 0; x < newWidth; ++x)
        {
            const float fx = std::max(0.0f, (x + 0.5f) * width / newWidth - 0.5f);
            const uint32_t x0 = std::min(static_cast<uint32_t>(fx), width - 1);
            const uint32_t x1 = std::min(x0 + 1, width - 1);
            const float tx = fx - x0;
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](uint32_t sx, uint32_t sy)
                { return static_cast<float>(source[(static_cast<size_t>(sy) * width + sx) * 4 + c]); };
                const float top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
                const float bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
                result[(static_cast<size_t>(y) * newWidth + x) * 4 + c] =
                    static_cast<uint8_t>(top * (1 - ty) + bottom * ty + 0.5f);
            }
        }
    }
}

ImageDecodeResult DecodeImage(const void* data, size_t size, DecodedImage& image)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Fewer than four bytes cannot hold any of the signatures checked below.
    if (bytes == nullptr || size < 4)
        return ImageDecodeResult::Truncated;
    if (std::memcmp(bytes, "DDS ", 4) == 0)
        return DecodeDds(bytes, size, image);
    // A JPEG stream starts with the bytes 0xFF 0xD8.
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return DecodeJpeg(bytes, size, image);
    // TGA has no signature: judge by its header's image type.
    if (size >= 18 && (bytes[2] == 2 || bytes[2] == 3 || bytes[2] == 10 || bytes[2] == 11))
        return DecodeTga(bytes, size, image);
    // Any bytes that match none of the three formats are reported as UnknownFormat.
    return ImageDecodeResult::UnknownFormat;
}

} // namespace Platform
