#pragma once

#include <LinearMath/btIDebugDraw.h>

class DebugLineHelper;

// Turns Bullet's debug drawing into debug lines: lines with their colour,
// triangles as their three edges, contact points as a line along 50 times the
// contact normal; text and warnings are dropped. Objects whose debug-draw flag
// is clear carry Bullet's do-not-visualise flag, so the world skips them.
class PhysicsDebugDrawer final : public btIDebugDraw
{
public:
    static constexpr int kDefaultMode = DBG_DrawWireframe | DBG_DrawContactPoints;

    explicit PhysicsDebugDrawer(DebugLineHelper& lines) : m_lines(lines) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override;
    void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                          int lifeTime, const btVector3& colour) override;
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_mode = mode; }
    int getDebugMode() const override { return m_mode; }

private:
    DebugLineHelper& m_lines;
    int m_mode = kDefaultMode;
};
