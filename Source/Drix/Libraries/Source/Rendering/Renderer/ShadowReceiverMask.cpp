/*
 * Keeps a 64 by 64 bit grid over the shadow map. Reset clears it for a shadow camera, Mark sets
 * the cells under each set of visible points, and Touches asks whether a caster box's cells meet
 * any set cell. Each row is one uint64_t with a bit per column. Whenever a place cannot be known,
 * m_all makes every query answer true.
 */
#include "Rendering/Renderer/ShadowReceiverMask.h"

#include <cmath>

namespace
{

bool AllFinite(const Vector3* points, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return false;
    return true;
}

} // namespace

void ShadowReceiverMask::Reset(const Matrix4& shadowViewProjection, float padding)
{
    m_shadowViewProjection = shadowViewProjection;
    m_padding = padding;
    // Footprints are rectangles of projected corners only under a parallel
    // projection; any other shadow camera rules nothing out.
    const Vector4 w = shadowViewProjection.GetColumn(3);
    // With row vectors, clip w is the dot product with column 3; a column of (0,0,0,1) gives w of
    // 1 for every point, a parallel projection.
    m_all = !(w.x == 0.0f && w.y == 0.0f && w.z == 0.0f && w.w == 1.0f);
    for (uint64_t& row : m_rows)
        row = 0;
}

uint64_t ShadowReceiverMask::Columns(int x0, int x1)
{
    // Shifting by 64 is undefined, so a range up to column 63 takes all bits. Example: x0 2 and x1
    // 4 give 0b11111 without 0b11, bits 2 to 4.
    const uint64_t upToX1 = x1 >= 63 ? ~uint64_t(0) : (uint64_t(1) << (x1 + 1)) - 1;
    return upToX1 & ~((uint64_t(1) << x0) - 1);
}

bool ShadowReceiverMask::Cover(const Vector3* points, size_t count, CellRange& range) const
{
    float minX = 1.0e30f;
    float maxX = -1.0e30f;
    float minY = 1.0e30f;
    float maxY = -1.0e30f;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3 p = m_shadowViewProjection.TransformPoint(points[i]);
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    // Clip x and y from -1 to 1 over kCells cells; outside the map a lookup
    // reads "lit" whatever was drawn.
    const float scale = kCells / 2.0f;
    // Example with padding 0: minX -1 gives cell 0, and maxX 0.5 gives floor(1.5 * 32) = 48.
    const float x0 = std::floor((minX - m_padding + 1.0f) * scale);
    const float x1 = std::floor((maxX + m_padding + 1.0f) * scale);
    const float y0 = std::floor((minY - m_padding + 1.0f) * scale);
    const float y1 = std::floor((maxY + m_padding + 1.0f) * scale);
    if (!(x1 >= 0.0f && x0 < kCells && y1 >= 0.0f && y0 < kCells))
        return false;
    range.x0 = x0 < 0.0f ? 0 : static_cast<int>(x0);
    range.x1 = x1 >= kCells ? kCells - 1 : static_cast<int>(x1);
    range.y0 = y0 < 0.0f ? 0 : static_cast<int>(y0);
    range.y1 = y1 >= kCells ? kCells - 1 : static_cast<int>(y1);
    return true;
}

void ShadowReceiverMask::Mark(const Vector3* points, size_t count)
{
    if (count == 0 || m_all)
        return;
    // A point with no finite place could fall anywhere, so every cell counts as marked.
    if (!AllFinite(points, count))
    {
        m_all = true;
        return;
    }
    CellRange range;
    if (!Cover(points, count, range))
        return;
    const uint64_t columns = Columns(range.x0, range.x1);
    for (int y = range.y0; y <= range.y1; ++y)
        m_rows[y] |= columns;
}

bool ShadowReceiverMask::Touches(const Aabb& worldBox) const
{
    if (m_all || !worldBox.IsValid())
        return true;
    const std::array<Vector3, 8> corners = worldBox.GetCorners();
    if (!AllFinite(corners.data(), corners.size()))
        return true;
    CellRange range;
    // A box whose footprint misses the map darkens no lookup, so its caster can be left out.
    if (!Cover(corners.data(), corners.size(), range))
        return false;
    const uint64_t columns = Columns(range.x0, range.x1);
    for (int y = range.y0; y <= range.y1; ++y)
        if ((m_rows[y] & columns) != 0)
            return true;
    return false;
}
