#pragma once

#include "Math/Vector3.h"

class btPersistentManifold;
class CollisionObject;

// One point of a contact manifold, in world space.
class ContactPoint
{
public:
    ContactPoint(const Vector3& pointOnA, const Vector3& pointOnB, const Vector3& normalOnB,
                 float penetration)
        : m_pointOnA(pointOnA), m_pointOnB(pointOnB), m_normalOnB(normalOnB), m_penetration(penetration)
    {
    }

    const Vector3& GetPointOnA() const { return m_pointOnA; }
    const Vector3& GetPointOnB() const { return m_pointOnB; }
    const Vector3& GetNormalOnB() const { return m_normalOnB; }
    // The point's distance negated: positive while the objects overlap.
    float GetPenetration() const { return m_penetration; }

private:
    Vector3 m_pointOnA;
    Vector3 m_pointOnB;
    Vector3 m_normalOnB;
    float m_penetration;
};

// Two objects whose manifold gained its first point in the last detection.
struct ContactBegin
{
    CollisionObject* a = nullptr;
    CollisionObject* b = nullptr;
    btPersistentManifold* manifold = nullptr;
};

// Two objects that stopped touching.
struct ContactEnd
{
    CollisionObject* a = nullptr;
    CollisionObject* b = nullptr;
};
