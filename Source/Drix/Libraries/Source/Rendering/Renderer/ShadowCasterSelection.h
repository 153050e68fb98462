#pragma once
// Chooses the shadow casters worth drawing into the shadow map: those whose
// footprint on the map meets a place where some surface the cameras see
// looks up its shadow. The others' shadows fall only outside the view, so
// leaving them out changes no pixel on screen.

#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Rendering/Renderer/ShadowReceiverMask.h"
#include "Rendering/Renderer/ViewFrustum.h"

class RenderDevice;

class ShadowCasterSelection
{
public:
    // The casters among `casters` to draw into a shadow map of `mapSize`
    // texels square seen through `shadowViewProjection`; every batch of
    // `receivers` and `moreReceivers` (the lit pass's lists) is a surface
    // that may show a shadow. The list stays valid until the next call.
    const BatchList& Select(const BatchList& casters, const BatchList& receivers,
                            const BatchList& moreReceivers, const Matrix4& shadowViewProjection,
                            uint32_t mapSize, RenderDevice& device);

    // True when the last Select could rule no caster out (see MarkAll).
    bool WasCullingOff() const { return m_mask.IsAllMarked(); }

    // The box a batch covers in the world; not valid when unknown.
    static Aabb WorldBounds(const Batch& batch);

private:
    void MarkReceivers(const BatchList& receivers, RenderDevice& device);

    ShadowReceiverMask m_mask;
    ViewFrustum m_frustum;
    const Camera* m_frustumCamera = nullptr;
    bool m_frustumKnown = false;
    Vector<Vector3> m_points;
    BatchList m_chosen;
};
