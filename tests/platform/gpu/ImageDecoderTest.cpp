/*
 * Checks the image decoder on pictures the test helpers build: TGA files, including a run-length
 * coded one written by hand, files cut short or with a run that overruns the picture, and single
 * DXT1 and DXT5 blocks decompressed to RGBA. Decoded levels hold four bytes per pixel, so the byte
 * offsets below are pixel index times four.
 */
#include "platform/gpu/ImageDecoder.h"

#include "fakes/TestImages.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace
{

TEST(ImageDecoder, TgaRowsComeOutTopFirstInBothOrigins)
{
    const auto picture = TestImages::Quadrants(4, 4);
    std::vector<uint8_t> file = TestImages::MakeTga(picture, 4, 4);
    DecodedImage image;
    ASSERT_EQ(DecodeImage(file.data(), file.size(), image), ImageDecodeResult::Ok);
    EXPECT_EQ(image.levels[0][0], 255); // top-left red
    EXPECT_EQ(image.levels[0][1], 0);

    // Run-length coded grey, top-left origin: one run of 3 and 1 literal per row.
    std::vector<uint8_t> rle = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 8, 0x20};
    rle.insert(rle.end(), {0x82, 10, 0x00, 20, 0x82, 30, 0x00, 40});
    ASSERT_EQ(DecodeImage(rle.data(), rle.size(), image), ImageDecodeResult::Ok);
    // Offset 0 is the run's first pixel, 3*4 the literal that ends the top row and 4*4 the first
    // pixel of the second row; reading 10, 20 and 30 there shows the rows are laid out top first.
    EXPECT_EQ(image.levels[0][0], 10);
    EXPECT_EQ(image.levels[0][3 * 4], 20);
    EXPECT_EQ(image.levels[0][4 * 4], 30);
}

TEST(ImageDecoder, DamagedFilesFailWithoutReadingPastTheData)
{
    const auto picture = TestImages::Quadrants(8, 8);
    const std::vector<std::vector<uint8_t>> files = {TestImages::MakeTga(picture, 8, 8),
                                                     TestImages::MakeJpeg(picture, 8, 8),
                                                     TestImages::MakeDxt1Dds(picture, 8, 8, 1)};
    for (const auto& file : files)
        for (size_t cut : {size_t{3}, size_t{17}, size_t{100}})
        {
            // std::min stops the iterator at the end of a file shorter than the cut.
            std::vector<uint8_t> truncated(file.begin(),
                                           file.begin() + static_cast<long>(std::min(cut, file.size())));
            DecodedImage image;
            EXPECT_NE(DecodeImage(truncated.data(), truncated.size(), image), ImageDecodeResult::Ok) << cut;
        }
    // A run that overflows the picture.
    std::vector<uint8_t> rle = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20, 0xFF, 1};
    DecodedImage image;
    // A run longer than the pixels left must be reported as Corrupt in particular, not as just any
    // failure.
    EXPECT_EQ(DecodeImage(rle.data(), rle.size(), image), ImageDecodeResult::Corrupt);
}

TEST(ImageDecoder, DxtBlocksDecodeToTheirPalette)
{
    // DXT1 block: c0 = pure red, c1 = pure blue, indices 0,1,2,3 on the first row.
    const uint8_t dxt1[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    std::vector<uint8_t> rgba;
    DecompressDxt(GpuFormat::Dxt1, dxt1, 4, 4, rgba);
    EXPECT_EQ(rgba[0], 255);
    // Offset 4 + 2 is the second texel's blue byte, which is c1 at full strength.
    EXPECT_EQ(rgba[4 + 2], 255);
    // Index 2 mixes two thirds of c0 with one third of c1, so red is 255 * 2 / 3 = 170; index 3 is
    // the reverse, 255 / 3 = 85.
    EXPECT_EQ(rgba[8], 170); // two thirds red
    EXPECT_EQ(rgba[12], 85);
    // DXT5: alpha endpoints 255 and 0, first texel index 1 -> 0.
    const uint8_t dxt5[16] = {255, 0, 1, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    DecompressDxt(GpuFormat::Dxt5, dxt5, 4, 4, rgba);
    EXPECT_EQ(rgba[3], 0);
    // Offset 7 is the second texel's alpha, expected at the first endpoint, 255.
    EXPECT_EQ(rgba[7], 255);
}

} // namespace
