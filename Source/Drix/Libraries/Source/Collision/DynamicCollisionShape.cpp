/*
 * Copies the caller's vertices and indices into flat arrays the shape owns. One Bullet
 * index-vertex array is pointed at those copies and registered as part 0 with a single descriptor.
 */
#include "Collision/DynamicCollisionShape.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

DynamicCollisionShape::DynamicCollisionShape(StringId name, const Vector<Vector3>& vertices,
                                             const Vector<uint32_t>& indices)
    : MeshShape(name)
{
    m_vertices.Reserve(vertices.Size() * 3);
    for (const Vector3& v : vertices)
    {
        m_vertices.PushBack(v.x);
        m_vertices.PushBack(v.y);
        m_vertices.PushBack(v.z);
    }
    // Example: 8 indices give usable = 6, two triangles; the last two indices are dropped.
    const size_t usable = indices.Size() - indices.Size() % 3;
    bool inRange = true;
    // A single index naming no vertex drops the whole index list, leaving zero triangles.
    for (size_t i = 0; i < usable; ++i)
        inRange = inRange && indices[i] < vertices.Size();
    if (inRange)
    {
        m_indices.Reserve(usable);
        for (size_t i = 0; i < usable; ++i)
            m_indices.PushBack(indices[i]);
    }

    // Twelve bytes per step: three 32-bit indices per triangle and three floats per vertex.
    constexpr int kStride = 3 * 4;
    // Empty lists pass null bases rather than indexing an empty vector.
    int* indexBase = m_indices.IsEmpty() ? nullptr : reinterpret_cast<int*>(&m_indices[0]);
    btScalar* vertexBase = m_vertices.IsEmpty() ? nullptr : &m_vertices[0];
    AddPart(new btTriangleIndexVertexArray(static_cast<int>(m_indices.Size() / 3), indexBase, kStride,
                                           static_cast<int>(vertices.Size()), vertexBase, kStride));
    AddDescriptor({0, StringId("DynamicCollisionShape")});
}
