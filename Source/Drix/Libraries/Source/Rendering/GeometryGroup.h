/*
 * Declares the group that owns a set of named geometries and places their data in GPU buffers. As
 * a resource scope, the group lets resource managers find its geometries by name id. Part
 * creation, release, upload and destruction are virtual, so a subclass can change how data reaches
 * the GPU.
 */
#pragma once
// Creates, names and owns geometries and gives their vertex and index data
// places in GPU buffers.

#include "Core/HashMap.h"
#include "Core/Vector.h"
#include "Rendering/Geometry.h"
#include "Resources/ResourceScope.h"

class RenderDevice;

class GeometryGroup : public ResourceScope
{
public:
    explicit GeometryGroup(RenderDevice* device);
    ~GeometryGroup() override;

    GeometryRef CreateGeometry(StringId name, uint32_t vertexCount, uint32_t mask, uint32_t kind,
                               bool allocate, const Aabb& bounds);
    GeometryRef Find(StringId name) const;
    RefPtr<ResourceHandle> Find(uint64_t nameId) const override { return Find(StringId(nameId)).GetHandle(); }
    void RemoveGeometry(const GeometryRef& geometry);
    void Clear();
    size_t GetCount() const { return m_geometries.Count(); }

    void* BeginVertexWrite(VertexData& data);
    void EndVertexWrite();
    void* BeginIndexWrite(IndexData& data);
    void EndIndexWrite();

    virtual void DestroyGeometry(Geometry* geometry);
    virtual void UploadIndices(IndexData& data);
    virtual void UploadVertices(VertexData& data);
    virtual void OnIndexCountChanged(IndexData&) {}
    virtual void MakeIndexPart(IndexData& data);
    virtual void MakeVertexPart(VertexData& data);
    virtual void ReleaseIndexPart(IndexData& data) { data.GpuPartSlot().Reset(); }
    virtual void ReleaseVertexPart(VertexData& data) { data.GpuPartSlot().Reset(); }

    RenderDevice* GetDevice() const { return m_device; }

private:
    // Keyed by the StringId value of each geometry's name, with one geometry per name.
    HashMap<uint64_t, GeometryRef> m_geometries;
    // Geometries replaced under their name: still usable through their
    // references, destroyed with the group.
    Vector<GeometryRef> m_replaced;
    // The data locked by the last Begin call of each kind, unlocked by the matching End; one of
    // each can be open at a time.
    VertexData* m_writingVertices = nullptr;
    IndexData* m_writingIndices = nullptr;
    RenderDevice* m_device;
};
