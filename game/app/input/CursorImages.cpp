/*
 * Draws nine 32-by-32 cursor images in code. Each image is first cleared; indices 1 to 8 then get
 * a hexagon badge with one layer bar per step above index 1, and every index finally gets the
 * arrow. Each shape fills the pixels whose centres fall inside its polygon under an even-odd
 * crossing test, and then gets a one-pixel outline. The arrow is drawn last, so it covers the
 * badge where the two overlap.
 */
#include "game/app/input/CursorImages.h"

#include <cmath>

namespace
{

// One resource number per cursor index, stored in each image and returned by CursorResourceId.
constexpr uint32_t kResourceIds[kCursorCount] = {114, 106, 107, 108, 109, 110, 111, 112, 115};

// Colours use the image's 0xAARRGGBB layout; this one has alpha 0, and every other colour here has
// alpha FF.
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kOutline = 0xFF101010u;
constexpr uint32_t kArrowFill = 0xFFF4F4F0u;
constexpr uint32_t kFrontEndFill = 0xFFF2C94Cu;
constexpr uint32_t kBadgeFill = 0xFF2A3440u;
constexpr uint32_t kLayerFill = 0xFF7BD36Au;

struct Point
{
    float x;
    float y;
};

// The arrow, tip at the hot spot (0, 0).
constexpr Point kArrow[] = {{0.0f, 0.0f},   {0.0f, 17.0f}, {4.5f, 13.0f}, {7.5f, 20.0f},
                            {10.0f, 19.0f}, {7.0f, 12.0f}, {12.5f, 12.0f}};

constexpr float kBadgeCentreX = 22.5f;
constexpr float kBadgeCentreY = 22.5f;
constexpr float kBadgeRadius = 9.0f;

// Casts a ray to the right of (x, y) and flips the result at each edge it crosses. The straddle
// test ensures the two ends of an edge have different y, so the division never divides by zero.
bool InsidePolygon(const Point* points, int count, float x, float y)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Point& a = points[i];
        const Point& b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void MakeBadge(Point (&hexagon)[6])
{
    for (int i = 0; i < 6; ++i)
    {
        // The angles run from 0 to 300 degrees in 60-degree steps, so the badge has corners at x
        // 13.5 and 31.5 on the centre row and spans roughly y 14.7 to 30.3.
        const float angle = static_cast<float>(i) * 3.14159265f / 3.0f;
        hexagon[i] = {kBadgeCentreX + kBadgeRadius * std::cos(angle),
                      kBadgeCentreY + kBadgeRadius * std::sin(angle)};
    }
}

// Fills every pixel whose centre is inside the shape, then rings it with the
// outline colour where a clear pixel touches the shape.
template <class Inside> void DrawShape(uint32_t* pixels, uint32_t fill, Inside inside)
{
    // Coverage is worked out for the whole grid first, so the outline pass sees the finished shape
    // rather than pixels it has already repainted.
    bool covered[kCursorSize][kCursorSize] = {};
    for (uint32_t y = 0; y < kCursorSize; ++y)
        for (uint32_t x = 0; x < kCursorSize; ++x)
            covered[y][x] = inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);

    for (uint32_t y = 0; y < kCursorSize; ++y)
    {
        for (uint32_t x = 0; x < kCursorSize; ++x)
        {
            uint32_t& pixel = pixels[y * kCursorSize + x];
            if (covered[y][x])
            {
                pixel = fill;
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
            {
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                {
                    const int nx = static_cast<int>(x) + dx;
                    const int ny = static_cast<int>(y) + dy;
                    touches = nx >= 0 && ny >= 0 && nx < static_cast<int>(kCursorSize) &&
                              ny < static_cast<int>(kCursorSize) && covered[ny][nx];
                }
            }
            // The outline goes only on clear pixels, so the arrow's outline never paints over the
            // badge drawn before it.
            if (touches && pixel == kClear)
                pixel = kOutline;
        }
    }
}

} // namespace

uint32_t CursorResourceId(uint32_t index)
{
    return index < kCursorCount ? kResourceIds[index] : 0;
}

void MakeCursorImage(uint32_t index, CursorImage& out)
{
    // An out-of-range index falls back to 0, the front-end arrow.
    if (index >= kCursorCount)
        index = 0;
    out.resourceId = kResourceIds[index];
    out.hotX = 0;
    out.hotY = 0;
    for (uint32_t& pixel : out.pixels)
        pixel = kClear;

    if (index >= 1)
    {
        Point hexagon[6];
        MakeBadge(hexagon);
        // Index 1 gets an empty badge; index 8 gets 7 bars.
        const uint32_t layers = index - 1;
        DrawShape(out.pixels, kBadgeFill, [&](float x, float y) { return InsidePolygon(hexagon, 6, x, y); });
        // Layers as bars from the bottom of the badge up, one pixel apart.
        for (uint32_t layer = 0; layer < layers; ++layer)
        {
            // Layer 0 sits on row 28 and layer 6 on row 16, each bar spanning x 18 to 26. All of
            // them lie inside the badge and overwrite its fill.
            const uint32_t row = static_cast<uint32_t>(kBadgeCentreY) + 6 - 2 * layer;
            for (uint32_t x = static_cast<uint32_t>(kBadgeCentreX) - 4;
                 x <= static_cast<uint32_t>(kBadgeCentreX) + 4; ++x)
                out.pixels[row * kCursorSize + x] = kLayerFill;
        }
    }
    const uint32_t arrowFill = index == 0 ? kFrontEndFill : kArrowFill;
    // The arrow is drawn last so it stays on top of the badge.
    DrawShape(out.pixels, arrowFill, [](float x, float y) { return InsidePolygon(kArrow, 7, x, y); });
}
