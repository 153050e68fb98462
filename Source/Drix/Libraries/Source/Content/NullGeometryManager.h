#pragma once

#include "Content/GeometryLoadTarget.h"
#include "Content/NullResourceManager.h"

// Stands in for the render subsystem's geometry manager: keeps each geometry's
// counts, bounds, vertex bytes and index parts in memory instead of device
// buffers.
class NullGeometryManager final : public NullResourceManager, public GeometryLoadTarget
{
public:
    // Bytes per vertex: 12 position (0x1), 12 normal (0x2), 8 each for the two
    // texture coordinate sets (0x4, 0x8), 4 for colour 0 (0x10); colour 1
    // (0x20) adds nothing.
    static uint32_t VertexSize(uint32_t attributeMask);

    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) override;
    uint32_t GetVertexSize(uint32_t attributeMask) const override { return VertexSize(attributeMask); }
    RefPtr<ResourceHandle> CreateGeometry(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                          uint32_t vertexCount, uint32_t attributeMask, uint32_t flags0,
                                          uint32_t flags1, const Aabb& bounds) override;
    uint8_t* LockVertices(const RefPtr<ResourceHandle>& geometry) override;
    void UnlockVertices(const RefPtr<ResourceHandle>& geometry) override;
    uint32_t CreateIndexData(const RefPtr<ResourceHandle>& geometry, uint32_t triangleCount) override;
    uint8_t* LockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) override;
    void UnlockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) override;
};
