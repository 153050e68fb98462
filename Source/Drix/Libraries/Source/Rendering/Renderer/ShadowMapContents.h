#pragma once
// What the shadow map was last drawn with: the shadow camera and each
// caster's geometry, world matrix and buffer contents. When a frame would
// draw the same again, the map already holds the picture and is not drawn.

#include "Core/Vector.h"
#include "Math/Matrix4.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Rendering/Renderer/ShadowCasterState.h"

#include <cstdint>

// Why a map no longer holds what a frame would draw.
enum class ShadowMapChange
{
    None,
    ContentsUnknown,
    LightMoved,
    CastersChanged,
    // Casters that moved have held still long enough to join the static map.
    CastersSettled,
};

class ShadowMapContents
{
public:
    // True when `target` already holds what drawing `casters` through
    // `viewProjection` would give; otherwise remembers them as what it will
    // hold once drawn, and returns false.
    bool StillHolds(const void* target, const Matrix4& viewProjection, const BatchList& casters);
    // Why the last StillHolds answered false (None when it answered true).
    ShadowMapChange GetLastChange() const { return m_lastChange; }
    // The map's contents are no longer known (made anew, lost, drawn over).
    void Forget();

private:
    bool m_known = false;
    const void* m_target = nullptr;
    Matrix4 m_viewProjection;
    Vector<ShadowCasterState> m_casters;
    ShadowMapChange m_lastChange = ShadowMapChange::ContentsUnknown;
};
