/*
 * Holds mesh data. VertexData keeps per-attribute arrays chosen by a bit mask, IndexData keeps
 * 16-bit indices, and a Geometry owns one VertexData plus parts that each pair it with an
 * IndexData. Parts are registered with the geometry's group when made and released when removed or
 * destroyed, and index count changes are passed on to the group. Normals are rebuilt by zeroing
 * them, letting every part add unit face normals, then normalising.
 */
#include "Rendering/Geometry.h"

#include "Rendering/GeometryGroup.h"

#include "Resources/UniqueId.h"

#include <algorithm>
#include <cmath>

uint32_t VertexAttributeSize(uint32_t index)
{
    // Bytes per attribute bit: bits 0x01, 0x02, 0x04, 0x08, 0x10 and 0x20 take 12, 12, 8, 8, 4 and
    // 0, so mask 0x13 has stride 12 + 12 + 4 = 28.
    static const uint32_t kSizes[] = {12, 12, 8, 8, 4, 0};
    return index < 6 ? kSizes[index] : 0;
}

uint32_t VertexStride(uint32_t mask)
{
    uint32_t stride = 0;
    for (uint32_t i = 0; i < 6; ++i)
        if (mask & (1u << i))
            stride += VertexAttributeSize(i);
    return stride;
}

VertexData::VertexData(StringId name, uint32_t capacity, uint32_t mask, uint32_t kind, bool allocate)
    : m_name(name), m_capacity(capacity), m_count(capacity), m_mask(mask), m_kind(kind), m_allocated(allocate)
{
    if (!allocate)
        return;
    // New elements are value-initialised: zero vectors, coordinates and colours.
    if (mask & 0x01)
        m_positions.Resize(capacity);
    if (mask & 0x02)
        m_normals.Resize(capacity);
    // Bit 0x08 alone still makes two tex-coord sets with the first left empty, so a set's index
    // matches its bit; colours follow the same rule.
    if (mask & 0x08)
        m_texCoords.Resize(2);
    else if (mask & 0x04)
        m_texCoords.Resize(1);
    if (mask & 0x04)
        m_texCoords[0].Resize(capacity);
    if (mask & 0x08)
        m_texCoords[1].Resize(capacity);
    if (mask & 0x20)
        m_colours.Resize(2);
    else if (mask & 0x10)
        m_colours.Resize(1);
    if (mask & 0x10)
        m_colours[0].Resize(capacity);
    if (mask & 0x20)
        m_colours[1].Resize(capacity);
}

IndexData::IndexData(Geometry* geometry, uint32_t indexCount, uint32_t kind, bool allocate)
    : m_name(StringId(NewUniqueId())), m_geometry(geometry), m_capacity(indexCount), m_count(indexCount),
      m_kind(kind)
{
    if (allocate)
        m_indices.Resize(indexCount);
}

void IndexData::SetCount(uint32_t count)
{
    if (count == m_count)
        return;
    m_count = count;
    // Only a real change on a geometry that has a group reaches the group.
    if (m_geometry && m_geometry->GetGroup())
        m_geometry->GetGroup()->OnIndexCountChanged(*this);
}

void GeometryPart::ComputeNormals()
{
    VertexData* vertices = m_geometry->GetVertexData();
    Vector3* positions = vertices->GetPositions();
    Vector3* normals = vertices->GetNormals();
    const uint16_t* indices = m_indices->GetIndices();
    if (!positions || !normals || !indices)
        return;
    const uint32_t available = vertices->GetCapacity();
    // Counts whole triangles only, within the stored indices: a count of 10 gives 9, three
    // triangles.
    const uint32_t count = std::min(m_indices->GetCount(), m_indices->GetCapacity()) / 3 * 3;
    for (uint32_t i = 0; i < count; i += 3)
    {
        const uint16_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= available || i1 >= available || i2 >= available)
            continue; // an index outside the array names no vertex
        // The unit face normal is added, so every non-degenerate triangle weighs the same whatever
        // its area. The sums rely on Geometry::ComputeNormals zeroing the normals first.
        Vector3 n = Cross(positions[i2] - positions[i0], positions[i1] - positions[i0]);
        const float length = std::sqrt(Dot(n, n));
        if (length <= 0.0f)
            continue;
        n = n * (1.0f / length);
        normals[i0] = normals[i0] + n;
        normals[i1] = normals[i1] + n;
        normals[i2] = normals[i2] + n;
    }
}

Geometry::Geometry(StringId name, GeometryGroup* group, OwnerPtr<VertexData> vertices, const Aabb& bounds)
    : m_name(name), m_bounds(bounds), m_group(group),
      m_vertices(static_cast<OwnerPtr<VertexData>&&>(vertices))
{
}

Geometry::~Geometry()
{
    for (auto& part : m_parts)
        if (m_group)
            m_group->ReleaseIndexPart(*part->GetIndexData());
    m_parts.Clear();
}

GeometryPart* Geometry::CreateIndexData(uint32_t triangles, uint32_t kind, bool allocate)
{
    SharedPtr<GeometryPart> part =
        MakeShared<GeometryPart>(this, MakeOwned<IndexData>(this, triangles * 3, kind, allocate));
    if (m_group)
        m_group->MakeIndexPart(*part->GetIndexData());
    m_parts.PushBack(part);
    return part.Get();
}

void Geometry::RemovePart(GeometryPart* part)
{
    const auto found = std::find_if(m_parts.begin(), m_parts.end(),
                                    [part](const SharedPtr<GeometryPart>& p) { return p.Get() == part; });
    if (found == m_parts.end())
        return;
    // The copy keeps the part alive after the erase until its index data is released.
    const SharedPtr<GeometryPart> removed = *found;
    m_parts.Erase(found);
    if (m_group)
        m_group->ReleaseIndexPart(*removed->GetIndexData());
}

void Geometry::ComputeBounds()
{
    Aabb bounds;
    const Vector3* positions = m_vertices->GetPositions();
    // Without positions, or with capacity 0, the bounds are a default-constructed Aabb.
    if (positions)
        for (uint32_t i = 0; i < m_vertices->GetCapacity(); ++i)
            bounds.Extend(positions[i]);
    m_bounds = bounds;
}

void Geometry::ComputeNormals()
{
    Vector3* normals = m_vertices->GetNormals();
    if (!normals)
        return;
    const uint32_t count = std::min(m_vertices->GetCount(), m_vertices->GetCapacity());
    std::fill(normals, normals + count, Vector3{});
    for (auto& part : m_parts)
        part->ComputeNormals();
    for (uint32_t i = 0; i < count; ++i)
    {
        const float length = std::sqrt(Dot(normals[i], normals[i]));
        // Vertices that no triangle touched keep a zero normal.
        if (length > 0.0f)
            normals[i] = normals[i] * (1.0f / length);
    }
}
