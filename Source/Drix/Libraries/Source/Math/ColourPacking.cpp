/*
 * Packs float colours into 32-bit words in four byte orders, compares colours and vectors exactly,
 * and maps a colour to a palette texel.
 */
#include "Math/ColourPacking.h"

namespace
{
// Scaled by 255 and truncated toward zero; not masked, so out-of-range
// channels carry into the neighbouring bytes.
uint32_t Channel(float value)
{
    // For example, 0.5 gives 127.5, truncated to 127 (0x7F), and 1.0 gives 255.
    return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0f));
}
} // namespace

uint32_t PackColourArgb(const Colour& colour)
{
    // Bytes are joined with + rather than |, so an oversized channel carries into the next byte
    // up.
    return (Channel(colour.a) << 24) + (Channel(colour.r) << 16) + (Channel(colour.g) << 8) +
           Channel(colour.b);
}

uint32_t PackColourRgba(const Colour& colour)
{
    return (Channel(colour.r) << 24) + (Channel(colour.g) << 16) + (Channel(colour.b) << 8) +
           Channel(colour.a);
}

uint32_t PackOpaqueRgb(const Vector3& rgb)
{
    return 0xFF000000u + (Channel(rgb.x) << 16) + (Channel(rgb.y) << 8) + Channel(rgb.z);
}

uint32_t PackRgbOpaque(const Vector3& rgb)
{
    return (Channel(rgb.x) << 24) + (Channel(rgb.y) << 16) + (Channel(rgb.z) << 8) + 0xFFu;
}

void AddClampedColour(Colour& colour, const Colour& c)
{
    colour.r += MinFloat(c.r, 1.0f);
    colour.g += MinFloat(c.g, 1.0f);
    colour.b += MinFloat(c.b, 1.0f);
}

bool ColourEquals(const Colour& a, const Colour& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Vector3Equals(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Vector2 ColourLookupCoordinate(const Vector3& rgb)
{
    const uint32_t packed = PackOpaqueRgb(rgb);
    const uint32_t red = (packed >> 20) & 0xF;
    const uint32_t green = (packed >> 12) & 0xF;
    const uint32_t blue = (packed >> 4) & 0xF;
    // For example, pure red packs to 0xFFFF0000: red nibble 15, green and blue 0, code 3840,
    // column 0 and row 60, giving (0.5/64, 60.5/64).
    const uint32_t code = red * 256 + green * 16 + blue;
    return {(static_cast<float>(code % 64) + 0.5f) / 64.0f, (static_cast<float>(code / 64) + 0.5f) / 64.0f};
}
