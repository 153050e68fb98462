#include "Rendering/GeometryGroup.h"

#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"

#include <algorithm>
#include <cstring>

GeometryGroup::GeometryGroup(RenderDevice* device) : m_device(device)
{
    if (GetStaticBufferPool() == nullptr)
        CreateStaticBufferPool(device);
}

GeometryGroup::~GeometryGroup()
{
    Clear();
}

GeometryRef GeometryGroup::CreateGeometry(StringId name, uint32_t vertexCount, uint32_t mask, uint32_t kind,
                                          bool allocate, const Aabb& bounds)
{
    auto vertices = std::make_unique<VertexData>(name, vertexCount, mask, kind, allocate);
    MakeVertexPart(*vertices);
    GeometryRef geometry = GeometryRef::Make(new Geometry(name, this, std::move(vertices), bounds));
    GeometryRef& entry = m_geometries[name.GetValue()];
    if (entry.IsValid())
        m_replaced.push_back(entry); // its references keep their geometry
    entry = geometry;
    return geometry;
}

GeometryRef GeometryGroup::Find(StringId name) const
{
    const auto found = m_geometries.find(name.GetValue());
    return found == m_geometries.end() ? GeometryRef() : found->second;
}

void GeometryGroup::RemoveGeometry(const GeometryRef& geometry)
{
    Geometry* held = geometry.Get();
    if (held == nullptr)
        return;
    const auto found = m_geometries.find(held->GetName().GetValue());
    GeometryRef entry;
    if (found != m_geometries.end() && found->second.Get() == held)
    {
        entry = found->second;
        m_geometries.erase(found);
    }
    DestroyGeometry(held);
    geometry.GetObject()->Clear();
}

void GeometryGroup::Clear()
{
    for (auto& entry : m_geometries)
        if (Geometry* held = entry.second.Get())
        {
            DestroyGeometry(held);
            entry.second.GetObject()->Clear();
        }
    m_geometries.clear();
    for (GeometryRef& replaced : m_replaced)
        if (Geometry* held = replaced.Get())
        {
            DestroyGeometry(held);
            replaced.GetObject()->Clear();
        }
    m_replaced.clear();
}

void GeometryGroup::DestroyGeometry(Geometry* geometry)
{
    if (m_writingVertices == geometry->GetVertexData())
        m_writingVertices = nullptr;
    ReleaseVertexPart(*geometry->GetVertexData());
    delete geometry;
}

void GeometryGroup::MakeIndexPart(IndexData& data)
{
    if (data.GetKind() == kBufferStatic)
        data.GpuPartSlot() = std::make_unique<StaticIndexPart>(GetStaticBufferPool());
    else if (data.GetKind() == kBufferDynamic)
        data.GpuPartSlot() = std::make_unique<DynamicIndexPart>(m_device, data.GetCapacity() * 2);
}

void GeometryGroup::MakeVertexPart(VertexData& data)
{
    const uint32_t stride = VertexStride(data.GetMask());
    if (data.GetKind() == kBufferStatic)
        data.GpuPartSlot() = std::make_unique<StaticVertexPart>(GetStaticBufferPool(), stride);
    else if (data.GetKind() == kBufferDynamic)
        data.GpuPartSlot() =
            std::make_unique<DynamicVertexPart>(m_device, stride, stride * data.GetCapacity());
}

void* GeometryGroup::BeginVertexWrite(VertexData& data)
{
    if (!data.GetGpuPart())
        return nullptr;
    m_writingVertices = &data;
    return data.GetGpuPart()->Lock(data);
}

void GeometryGroup::EndVertexWrite()
{
    if (m_writingVertices && m_writingVertices->GetGpuPart())
        m_writingVertices->GetGpuPart()->Unlock();
    m_writingVertices = nullptr;
}

void* GeometryGroup::BeginIndexWrite(IndexData& data)
{
    if (!data.GetGpuPart())
        return nullptr;
    m_writingIndices = &data;
    return data.GetGpuPart()->Lock(data);
}

void GeometryGroup::EndIndexWrite()
{
    if (m_writingIndices && m_writingIndices->GetGpuPart())
        m_writingIndices->GetGpuPart()->Unlock();
    m_writingIndices = nullptr;
}

void GeometryGroup::UploadVertices(VertexData& data)
{
    if (!data.HasCpuArrays())
        return;
    uint8_t* out = static_cast<uint8_t*>(BeginVertexWrite(data));
    if (out == nullptr)
    {
        EndVertexWrite();
        return;
    }
    const uint32_t mask = data.GetMask();
    const uint32_t count = std::min(data.GetCount(), data.GetCapacity());
    for (uint32_t i = 0; i < count; ++i)
    {
        if (mask & 0x01)
        {
            std::memcpy(out, &data.GetPositions()[i], 12);
            out += 12;
        }
        if (mask & 0x02)
        {
            std::memcpy(out, &data.GetNormals()[i], 12);
            out += 12;
        }
        if (mask & 0x10)
        {
            std::memcpy(out, &data.GetColours(0)[i], 4);
            out += 4;
        }
        if (mask & 0x04)
        {
            std::memcpy(out, &data.GetTexCoords(0)[i], 8);
            out += 8;
        }
        if (mask & 0x08)
        {
            std::memcpy(out, &data.GetTexCoords(1)[i], 8);
            out += 8;
        }
    }
    EndVertexWrite();
}

void GeometryGroup::UploadIndices(IndexData& data)
{
    if (data.GetIndices() == nullptr)
        return;
    void* out = BeginIndexWrite(data);
    if (out != nullptr)
        std::memcpy(out, data.GetIndices(), std::min(data.GetCount(), data.GetCapacity()) * 2u);
    EndIndexWrite();
}
