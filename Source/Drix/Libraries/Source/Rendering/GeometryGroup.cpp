/*
 * Manages the lifetime and GPU upload of a group's geometries. CreateGeometry builds the
 * VertexData, gives it a GPU part by kind and files the geometry under its name. RemoveGeometry
 * and Clear delete geometries through DestroyGeometry and then clear their handles. Writes go
 * through Begin/End pairs: Begin locks a part and records which data is locked, so End can unlock
 * it with no argument. UploadVertices and UploadIndices use those pairs to copy the CPU arrays in.
 */
#include "Rendering/GeometryGroup.h"

#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"

#include <algorithm>
#include <cstring>

GeometryGroup::GeometryGroup(RenderDevice* device) : m_device(device)
{
    // One static buffer pool serves all groups; the first group made creates it, and
    // DestroyGpuResourceManagers destroys it.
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
    OwnerPtr<VertexData> vertices = MakeOwned<VertexData>(name, vertexCount, mask, kind, allocate);
    MakeVertexPart(*vertices);
    GeometryRef geometry =
        GeometryRef::Make(new Geometry(name, this, static_cast<OwnerPtr<VertexData>&&>(vertices), bounds));
    const GeometryRef* entry = m_geometries.Find(name.GetValue());
    // An older geometry of the same name is kept alive in m_replaced rather than deleted, and the
    // new one takes over the name in the map.
    if (entry != nullptr && entry->IsValid())
        m_replaced.PushBack(*entry); // its references keep their geometry
    m_geometries.Insert(name.GetValue(), geometry);
    return geometry;
}

GeometryRef GeometryGroup::Find(StringId name) const
{
    const GeometryRef* found = m_geometries.Find(name.GetValue());
    return found == nullptr ? GeometryRef() : *found;
}

void GeometryGroup::RemoveGeometry(const GeometryRef& geometry)
{
    Geometry* held = geometry.Get();
    if (held == nullptr)
        return;
    const GeometryRef* found = m_geometries.Find(held->GetName().GetValue());
    GeometryRef entry;
    // The map entry is removed only when it holds this very geometry; removing a replaced geometry
    // leaves the newer one of that name filed.
    if (found != nullptr && found->Get() == held)
    {
        entry = *found;
        m_geometries.Remove(held->GetName().GetValue());
    }
    DestroyGeometry(held);
    // Clears the shared handle object, so references holding it no longer reach the deleted
    // geometry.
    geometry.GetObject()->Clear();
}

void GeometryGroup::Clear()
{
    for (uint32_t i = 0; i < m_geometries.SlotCount(); ++i)
    {
        if (!m_geometries.IsUsed(i))
            continue;
        GeometryRef& entry = m_geometries.ValueAt(i);
        if (Geometry* held = entry.Get())
        {
            DestroyGeometry(held);
            entry.GetObject()->Clear();
        }
    }
    // Assigning an empty map drops every reference the map held, after their geometries were
    // deleted above.
    m_geometries = HashMap<uint64_t, GeometryRef>();
    // Replaced geometries go last; one already removed through RemoveGeometry has a cleared handle
    // and is passed over by the null check.
    for (GeometryRef& replaced : m_replaced)
        if (Geometry* held = replaced.Get())
        {
            DestroyGeometry(held);
            replaced.GetObject()->Clear();
        }
    m_replaced.Clear();
}

void GeometryGroup::DestroyGeometry(Geometry* geometry)
{
    // Forgets a vertex write in progress on this geometry, so a later EndVertexWrite does not
    // unlock through freed data.
    if (m_writingVertices == geometry->GetVertexData())
        m_writingVertices = nullptr;
    ReleaseVertexPart(*geometry->GetVertexData());
    delete geometry;
}

void GeometryGroup::MakeIndexPart(IndexData& data)
{
    // Static index data takes a place in the shared pool. Dynamic data gets its own buffer of
    // capacity times 2 bytes, one per 16-bit index, so 300 indices make 600 bytes. Other kinds
    // leave the slot as it was.
    if (data.GetKind() == kBufferStatic)
        data.GpuPartSlot() = MakeOwned<StaticIndexPart>(GetStaticBufferPool());
    else if (data.GetKind() == kBufferDynamic)
        data.GpuPartSlot() = MakeOwned<DynamicIndexPart>(m_device, data.GetCapacity() * 2);
}

void GeometryGroup::MakeVertexPart(VertexData& data)
{
    const uint32_t stride = VertexStride(data.GetMask());
    // Dynamic vertex buffers hold stride times capacity bytes: a stride of 32 and 1000 vertices
    // give 32000 bytes.
    if (data.GetKind() == kBufferStatic)
        data.GpuPartSlot() = MakeOwned<StaticVertexPart>(GetStaticBufferPool(), stride);
    else if (data.GetKind() == kBufferDynamic)
        data.GpuPartSlot() = MakeOwned<DynamicVertexPart>(m_device, stride, stride * data.GetCapacity());
}

void* GeometryGroup::BeginVertexWrite(VertexData& data)
{
    if (!data.GetGpuPart())
        return nullptr;
    // The group tracks one vertex write at a time; a second Begin before End replaces the record.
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
        // Ends even when nothing was returned, so the recorded data is cleared.
        EndVertexWrite();
        return;
    }
    const uint32_t mask = data.GetMask();
    // Copies only the vertices that fit in the buffer made for capacity.
    const uint32_t count = std::min(data.GetCount(), data.GetCapacity());
    for (uint32_t i = 0; i < count; ++i)
    {
        // Interleaves each vertex as position (12 bytes), normal (12), colour0 (4), texcoord0 (8)
        // and texcoord1 (8), each only when its mask bit is set; mask 0x07 gives 12 + 12 + 8 = 32
        // bytes per vertex.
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
