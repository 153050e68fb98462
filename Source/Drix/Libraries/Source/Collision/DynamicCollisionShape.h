#pragma once

#include "Collision/MeshShape.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"

#include <cstdint>

// A mesh shape built at run time from a vertex list and a triangle index list:
// one part over the shape's own copies of both lists.
class DynamicCollisionShape final : public MeshShape
{
public:
    // Indices beyond the last whole triangle are ignored. An index that names
    // no vertex makes the shape empty (no triangles), so that Bullet never
    // reads past the vertex copy.
    DynamicCollisionShape(StringId name, const Vector<Vector3>& vertices, const Vector<uint32_t>& indices);

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_vertices.Size() / 3); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_indices.Size() / 3); }

private:
    Vector<float> m_vertices;
    Vector<uint32_t> m_indices;
};
