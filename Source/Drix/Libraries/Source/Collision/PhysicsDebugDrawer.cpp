/*
 * Adapts Bullet's debug-draw calls into DebugLineHelper lines, converting Bullet vectors and
 * colours to Vector3; contact points go through drawLine, so they are drawn the same way as
 * ordinary lines.
 */
#include "Collision/PhysicsDebugDrawer.h"

#include "DebugText/DebugLineHelper.h"

namespace
{
constexpr float kContactNormalLength = 50.0f;

Vector3 ToVector3(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
} // namespace

void PhysicsDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& colour)
{
    m_lines.AddLine(ToVector3(from), ToVector3(to), ToVector3(colour), 0.0);
}

void PhysicsDebugDrawer::drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar,
                                          int, const btVector3& colour)
{
    // The distance and lifetime are ignored, so every contact draws the same length of line
    // whatever its depth.
    drawLine(pointOnB, pointOnB + normalOnB * kContactNormalLength, colour);
}
