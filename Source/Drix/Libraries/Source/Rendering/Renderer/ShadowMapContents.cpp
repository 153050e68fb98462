/*
 * Decides whether a shadow map can be reused by comparing the target, the shadow view-projection
 * and each caster's state against what was recorded, and names the first difference found; Forget
 * drops the record.
 */
#include "Rendering/Renderer/ShadowMapContents.h"

bool ShadowMapContents::StillHolds(const void* target, const Matrix4& viewProjection,
                                   const BatchList& casters)
{
    // Checked in this order, so a new target reports ContentsUnknown even when the light also
    // moved.
    if (!m_known || target != m_target)
        m_lastChange = ShadowMapChange::ContentsUnknown;
    else if (!(viewProjection == m_viewProjection))
        m_lastChange = ShadowMapChange::LightMoved;
    else
    {
        bool same = casters.Size() == m_casters.Size();
        // Casters are compared position by position, so the same casters in another order count as
        // changed.
        for (size_t i = 0; same && i < casters.Size(); ++i)
            same = ShadowCasterState::Describe(*casters[i]) == m_casters[i];
        m_lastChange = same ? ShadowMapChange::None : ShadowMapChange::CastersChanged;
    }
    if (m_lastChange == ShadowMapChange::None)
        return true;
    m_known = true;
    m_target = target;
    m_viewProjection = viewProjection;
    m_casters.Resize(casters.Size());
    for (size_t i = 0; i < casters.Size(); ++i)
        m_casters[i] = ShadowCasterState::Describe(*casters[i]);
    return false;
}

void ShadowMapContents::Forget()
{
    m_known = false;
    m_lastChange = ShadowMapChange::ContentsUnknown;
    m_target = nullptr;
    m_casters.Clear();
}
