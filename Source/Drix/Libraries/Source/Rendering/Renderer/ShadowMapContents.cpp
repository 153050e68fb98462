#include "Rendering/Renderer/ShadowMapContents.h"

#include "Rendering/BufferParts.h"
#include "Rendering/Geometry.h"

bool ShadowMapContents::Caster::operator==(const Caster& other) const
{
    return item == other.item && world == other.world && vertexWrite == other.vertexWrite &&
           indexWrite == other.indexWrite && vertexCount == other.vertexCount &&
           indexCount == other.indexCount;
}

ShadowMapContents::Caster ShadowMapContents::Describe(const Batch& batch)
{
    Caster caster;
    caster.item = batch.item;
    caster.world = batch.world != nullptr ? *batch.world : Matrix4::kIdentity;
    if (batch.item == nullptr)
        return caster;
    if (const IndexData* indices = batch.item->GetIndexData())
    {
        caster.indexCount = indices->GetCount();
        if (indices->GetGpuPart() != nullptr)
            caster.indexWrite = indices->GetGpuPart()->GetWriteStamp();
    }
    if (const Geometry* geometry = batch.item->GetGeometry())
        if (const VertexData* vertices = geometry->GetVertexData())
        {
            caster.vertexCount = vertices->GetCount();
            if (vertices->GetGpuPart() != nullptr)
                caster.vertexWrite = vertices->GetGpuPart()->GetWriteStamp();
        }
    return caster;
}

bool ShadowMapContents::StillHolds(const void* target, const Matrix4& viewProjection,
                                   const BatchList& casters)
{
    if (!m_known || target != m_target)
        m_lastChange = ShadowMapChange::ContentsUnknown;
    else if (!(viewProjection == m_viewProjection))
        m_lastChange = ShadowMapChange::LightMoved;
    else
    {
        bool same = casters.Size() == m_casters.Size();
        for (size_t i = 0; same && i < casters.Size(); ++i)
            same = Describe(*casters[i]) == m_casters[i];
        m_lastChange = same ? ShadowMapChange::None : ShadowMapChange::CastersChanged;
    }
    if (m_lastChange == ShadowMapChange::None)
        return true;
    m_known = true;
    m_target = target;
    m_viewProjection = viewProjection;
    m_casters.Resize(casters.Size());
    for (size_t i = 0; i < casters.Size(); ++i)
        m_casters[i] = Describe(*casters[i]);
    return false;
}

void ShadowMapContents::Forget()
{
    m_known = false;
    m_lastChange = ShadowMapChange::ContentsUnknown;
    m_target = nullptr;
    m_casters.Clear();
}
