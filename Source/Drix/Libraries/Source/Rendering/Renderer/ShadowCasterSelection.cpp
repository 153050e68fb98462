/*
 * Picks the shadow casters worth drawing. Select resets a mask in shadow-map space and marks the
 * frustum-clipped bounds of every receiver in it. It then keeps each caster whose world bounds
 * touch a marked area. The frustum is rebuilt only when a receiver's camera differs from the last
 * one. A receiver with an invalid box, no camera, or a frustum that cannot be set marks the whole
 * mask.
 */
#include "Rendering/Renderer/ShadowCasterSelection.h"

#include "Rendering/Geometry.h"
#include "Rendering/Parameters/Camera.h"
#include "Rendering/RenderDevice.h"

namespace
{

// The shadow lookups read up to one texel beyond their point and filter
// between texels; two more keep clear of rounding.
constexpr float kPaddingTexels = 3.0f;

} // namespace

Aabb ShadowCasterSelection::WorldBounds(const Batch& batch)
{
    // With no item or no geometry, the result is a default-constructed Aabb.
    if (batch.item == nullptr || batch.item->GetGeometry() == nullptr)
        return Aabb();
    const Aabb& local = batch.item->GetGeometry()->GetBounds();
    return Aabb::Transformed(local, batch.world != nullptr ? *batch.world : Matrix4::kIdentity);
}

void ShadowCasterSelection::MarkReceivers(const BatchList& receivers, RenderDevice& device)
{
    for (size_t i = 0; i < receivers.Size(); ++i)
    {
        const Batch& batch = *receivers[i];
        const Aabb box = WorldBounds(batch);
        if (!box.IsValid() || batch.camera == nullptr)
        {
            m_mask.MarkAll();
            return;
        }
        if (batch.camera != m_frustumCamera)
        {
            Matrix4 viewProjection;
            Matrix4::Multiply(viewProjection, batch.camera->GetView(), batch.camera->GetProjection(device));
            m_frustumKnown = m_frustum.Set(viewProjection);
            m_frustumCamera = batch.camera;
        }
        if (!m_frustumKnown)
        {
            m_mask.MarkAll();
            return;
        }
        m_points.Clear();
        m_frustum.ClipBox(box, m_points);
        m_mask.Mark(m_points.Data(), m_points.Size());
    }
}

const BatchList& ShadowCasterSelection::Select(const BatchList& casters, const BatchList& receivers,
                                               const BatchList& moreReceivers,
                                               const Matrix4& shadowViewProjection, uint32_t mapSize,
                                               RenderDevice& device)
{
    // The padding is three texels in clip units, where one texel is 2/mapSize, so a 2048 map pads
    // by about 0.0029. A size of 0 pads by 2.
    m_mask.Reset(shadowViewProjection, mapSize > 0 ? kPaddingTexels * 2.0f / mapSize : 2.0f);
    // Cameras move between frames: each frame finds its frustums anew.
    m_frustumCamera = nullptr;
    MarkReceivers(receivers, device);
    MarkReceivers(moreReceivers, device);

    m_chosen.Clear();
    // The result is a member list that the next Select call overwrites.
    for (size_t i = 0; i < casters.Size(); ++i)
        if (m_mask.Touches(WorldBounds(*casters[i])))
            m_chosen.PushBack(casters[i]);
    return m_chosen;
}
