#pragma once

#include "Core/RefPtr.h"
#include "Math/Aabb.h"
#include "Resources/ResourceHandle.h"

#include <cstdint>

class RenderDevice;
class ResourceManager;

// What the geometry loader needs of the geometry manager and its geometry
// groups; the render subsystem's GeometryManager implements it
// (NullGeometryManager serves the content library's own tests). Vertex and index bytes are read
// straight into the storage that the Lock calls return.
class GeometryLoadTarget
{
public:
    virtual ~GeometryLoadTarget() = default;

    virtual ResourceManager& GetManager() = 0;

    // Creates the group's scope map when missing and inserts a new geometry
    // group made with the device under the scope id.
    virtual void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) = 0;

    // Bytes per vertex for a vertex attribute mask.
    virtual uint32_t GetVertexSize(uint32_t attributeMask) const = 0;

    // Creates a geometry with its vertex data (count and mask) under the name.
    virtual RefPtr<ResourceHandle> CreateGeometry(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                                  uint32_t vertexCount, uint32_t attributeMask,
                                                  uint32_t flags0, uint32_t flags1, const Aabb& bounds) = 0;

    // Write access to vertex count x vertex size bytes of vertex storage.
    virtual uint8_t* LockVertices(const RefPtr<ResourceHandle>& geometry) = 0;
    virtual void UnlockVertices(const RefPtr<ResourceHandle>& geometry) = 0;

    // Appends an index part of 3 x triangle count 16-bit indices to the
    // geometry; gives its number among the geometry's parts.
    virtual uint32_t CreateIndexData(const RefPtr<ResourceHandle>& geometry, uint32_t triangleCount) = 0;

    // Write access to the part's 6 x triangle count bytes of index storage.
    virtual uint8_t* LockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) = 0;
    virtual void UnlockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) = 0;
};
