/*
 * Frees the Bullet part arrays the shape owns.
 */
#include "Collision/MeshShape.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

MeshShape::~MeshShape()
{
    for (btTriangleIndexVertexArray* part : m_parts)
        delete part;
}
