/*
 * Holds a mesh on the CPU side until GeometryGroup copies it into GPU buffers. VertexData keeps
 * one array per attribute, sized by capacity, with a separate count of vertices in use; IndexData
 * keeps 16-bit indices the same way. Each GeometryPart owns one IndexData and points back at its
 * Geometry. The Geometry owns the VertexData, holds its parts through shared pointers and keeps
 * its bounds and its group. The GPU-side parts sit in OwnerPtr slots that GeometryGroup fills in
 * its Make*Part methods and empties in its Release*Part methods.
 */
#pragma once
// Meshes on the CPU: one vertex array (VertexData) with any number of
// triangle lists (GeometryPart, each with its IndexData), owned by a
// GeometryGroup that gives them their places in GPU buffers.

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Vector3.h"
#include "Rendering/BufferParts.h"
#include "Rendering/ResourceBase.h"
#include "Rendering/ResourceObject.h"

class Geometry;
class GeometryGroup;

// kBufferStatic data gets a place in the shared static buffer pool; kBufferDynamic data gets its
// own device buffer sized from its capacity; any other value gets no GPU part, so write calls on
// it return null.
enum BufferKind : uint32_t
{
    kBufferStatic = 0,
    kBufferDynamic = 1,
};

struct TexCoord
{
    float u = 0.0f;
    float v = 0.0f;
};

// Bytes per vertex of attribute index 0 to 5 (position, normal, texcoord0,
// texcoord1, colour0, colour1) in a GPU buffer.
uint32_t VertexAttributeSize(uint32_t index);
// Bytes per vertex for an attribute mask, used as the vertex buffer stride; GeometryManager
// reports the same value to the content loader.
uint32_t VertexStride(uint32_t mask);

class VertexData : public ResourceBase
{
public:
    // capacity sizes the arrays and the dynamic GPU buffer; allocate decides whether CPU arrays
    // exist, which HasCpuArrays reports and UploadVertices requires.
    VertexData(StringId name, uint32_t capacity, uint32_t mask, uint32_t kind, bool allocate);
    StringId GetName() const override { return m_name; }

    uint32_t GetCount() const { return m_count; }
    // The count may exceed capacity; uploads copy only min(count, capacity) vertices.
    void SetCount(uint32_t count) { m_count = count; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetMask() const { return m_mask; }
    uint32_t GetKind() const { return m_kind; }
    Vector3* GetPositions() { return m_positions.Data(); }
    Vector3* GetNormals() { return m_normals.Data(); }
    // Null for a set index beyond the arrays held, so callers check before indexing.
    TexCoord* GetTexCoords(uint32_t set)
    {
        return set < m_texCoords.Size() ? m_texCoords[set].Data() : nullptr;
    }
    uint32_t* GetColours(uint32_t set) { return set < m_colours.Size() ? m_colours[set].Data() : nullptr; }
    bool HasCpuArrays() const { return m_allocated; }

    VertexBufferPart* GetGpuPart() const { return m_gpuPart.Get(); }
    // The group writes a new part into this slot in MakeVertexPart and empties it in
    // ReleaseVertexPart.
    OwnerPtr<VertexBufferPart>& GpuPartSlot() { return m_gpuPart; }

private:
    StringId m_name;
    OwnerPtr<VertexBufferPart> m_gpuPart;
    uint32_t m_capacity;
    uint32_t m_count;
    uint32_t m_mask;
    uint32_t m_kind;
    bool m_allocated;
    Vector<Vector3> m_positions;
    Vector<Vector3> m_normals;
    Vector<Vector<TexCoord>> m_texCoords;
    Vector<Vector<uint32_t>> m_colours;
};

class IndexData : public ResourceBase
{
public:
    IndexData(Geometry* geometry, uint32_t indexCount, uint32_t kind, bool allocate);
    StringId GetName() const override { return m_name; }

    uint32_t GetCount() const { return m_count; }
    void SetCount(uint32_t count);
    // Three indices per triangle: 40 triangles set a count of 120.
    void SetTriangleCount(uint32_t triangles) { SetCount(triangles * 3); }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetKind() const { return m_kind; }
    // Entries are 16-bit, so a part can address vertices 0 to 65535 only.
    uint16_t* GetIndices() { return m_indices.Data(); }
    Geometry* GetGeometry() const { return m_geometry; }

    IndexBufferPart* GetGpuPart() const { return m_gpuPart.Get(); }
    OwnerPtr<IndexBufferPart>& GpuPartSlot() { return m_gpuPart; }

private:
    StringId m_name;
    OwnerPtr<IndexBufferPart> m_gpuPart;
    // Non-owning back pointer to the geometry whose vertex array these indices address.
    Geometry* m_geometry;
    uint32_t m_capacity;
    uint32_t m_count;
    uint32_t m_kind;
    Vector<uint16_t> m_indices;
};

class GeometryPart
{
public:
    GeometryPart(Geometry* geometry, OwnerPtr<IndexData> indices)
        : m_geometry(geometry), m_indices(static_cast<OwnerPtr<IndexData>&&>(indices))
    {
    }
    virtual ~GeometryPart() = default;
    // Adds the unit face normal of every triangle in use to its three vertices.
    virtual void ComputeNormals();

    Geometry* GetGeometry() const { return m_geometry; }
    IndexData* GetIndexData() const { return m_indices.Get(); }
    // Integer division: a capacity of 100 indices gives 33 triangles, with the last index unused.
    uint32_t GetTriangleCapacity() const { return m_indices->GetCapacity() / 3; }
    uint32_t GetTriangleCount() const { return m_indices->GetCount() / 3; }
    void SetTriangleCount(uint32_t triangles) { m_indices->SetTriangleCount(triangles); }

private:
    Geometry* m_geometry;
    OwnerPtr<IndexData> m_indices;
};

class Geometry : public ResourceBase
{
public:
    Geometry(StringId name, GeometryGroup* group, OwnerPtr<VertexData> vertices, const Aabb& bounds);
    ~Geometry() override;
    StringId GetName() const override { return m_name; }

    GeometryPart* CreateIndexData(uint32_t triangles, uint32_t kind, bool allocate);
    void RemovePart(GeometryPart* part);
    void ComputeBounds();
    void ComputeNormals();

    const Aabb& GetBounds() const { return m_bounds; }
    GeometryGroup* GetGroup() const { return m_group; }
    VertexData* GetVertexData() const { return m_vertices.Get(); }
    const Vector<SharedPtr<GeometryPart>>& GetParts() const { return m_parts; }

private:
    StringId m_name;
    Aabb m_bounds;
    // Non-owning; GeometryManager reaches the group's lock and unlock calls through it.
    GeometryGroup* m_group;
    OwnerPtr<VertexData> m_vertices;
    // Shared pointers let a part outlive its removal from this list while another holder still has
    // it.
    Vector<SharedPtr<GeometryPart>> m_parts;
};

using GeometryRef = ResourceRef<Geometry>;
