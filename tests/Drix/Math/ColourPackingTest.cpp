/*
 * Tests packing colours into 32-bit words in several channel orders, colour addition with each
 * added channel clamped, the exact equality helpers, and the texture coordinate of a colour in a
 * 64 by 64 lookup table.
 */
#include "Math/ColourPacking.h"

#include <gtest/gtest.h>

namespace
{

TEST(ColourPacking, ChannelOrdersAndTruncation)
{
    // Channels are scaled by 255 and truncated: 0.5 gives 127, which is 0x7F.
    EXPECT_EQ(PackColourArgb({1, 0.5f, 0, 1}), 0xFFFF7F00u);
    EXPECT_EQ(PackColourArgb({0.999f, 0, 0, 0}), 0x00FE0000u);
    EXPECT_EQ(PackColourRgba({1, 0.5f, 0, 0.2f}), 0xFF7F0033u);
    EXPECT_EQ(PackOpaqueRgb({0, 1, 0.5f}), 0xFF00FF7Fu);
    // Same channels as the line above, with the opaque alpha byte last instead of first.
    EXPECT_EQ(PackRgbOpaque({0, 1, 0.5f}), 0x00FF7FFFu);
}

TEST(ColourPacking, AddClampedColourClampsTheAddedValue)
{
    Colour colour{0.5f, 0.5f, 0.5f, 0.25f};
    // Each added channel is capped at 1 before adding, so red becomes 0.5 + 1; alpha stays 0.25.
    AddClampedColour(colour, {3.0f, 0.25f, 1.0f, 1.0f});
    EXPECT_TRUE(ColourEquals(colour, {1.5f, 0.75f, 1.5f, 0.25f}));
    EXPECT_FALSE(ColourEquals(colour, {1.5f, 0.75f, 1.5f, 0.0f}));
    EXPECT_TRUE(Vector3Equals({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(Vector3Equals({1, 2, 3}, {1, 2, 4}));
}

TEST(ColourPacking, LookupCoordinateAddressesTexelCentres)
{
    // Black is code 0, sampled at the centre of the first texel.
    const Vector2 black = ColourLookupCoordinate({0, 0, 0});
    EXPECT_FLOAT_EQ(black.x, 0.5f / 64);
    EXPECT_FLOAT_EQ(black.y, 0.5f / 64);
    // White: code 0xFFF = 4095 -> column 63, row 63.
    const Vector2 white = ColourLookupCoordinate({1, 1, 1});
    EXPECT_FLOAT_EQ(white.x, 63.5f / 64);
    EXPECT_FLOAT_EQ(white.y, 63.5f / 64);
    // Pure red: code 0xF00 = 3840 -> column 0, row 60.
    const Vector2 red = ColourLookupCoordinate({1, 0, 0});
    EXPECT_FLOAT_EQ(red.x, 0.5f / 64);
    EXPECT_FLOAT_EQ(red.y, 60.5f / 64);
}

} // namespace
