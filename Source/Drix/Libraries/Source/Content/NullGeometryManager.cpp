/*
 * Keeps geometry in plain byte vectors. CreateGeometry sizes the vertex bytes from the vertex
 * count and attribute mask, and each CreateIndexData call appends one sized index part. The lock
 * calls hand out pointers into those vectors and record outstanding locks with a flag for vertices
 * and a counter for indices. Every call returns null, zero or does nothing when the handle holds
 * no resource.
 */
#include "Content/NullGeometryManager.h"

uint32_t NullGeometryManager::VertexSize(uint32_t attributeMask)
{
    uint32_t size = 0;
    if (attributeMask & 0x1)
        size += 12;
    if (attributeMask & 0x2)
        size += 12;
    if (attributeMask & 0x4)
        size += 8;
    if (attributeMask & 0x8)
        size += 8;
    if (attributeMask & 0x10)
        size += 4;
    return size;
}

void NullGeometryManager::CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice*)
{
    ResourceManager::CreateScope(groupId, scopeId);
}

RefPtr<ResourceHandle> NullGeometryManager::CreateGeometry(uint64_t groupId, uint64_t scopeId,
                                                           uint64_t nameId, uint32_t vertexCount,
                                                           uint32_t attributeMask, uint32_t, uint32_t,
                                                           const Aabb& bounds)
{
    // A missing scope gives an empty handle, which is returned unchanged with nothing filled in.
    RefPtr<ResourceHandle> handle = CreateResource(groupId, scopeId, nameId);
    if (NullResource* geometry = GetNullResource(handle))
    {
        geometry->vertexCount = vertexCount;
        geometry->attributeMask = attributeMask;
        geometry->bounds = bounds;
        // The product is taken in size_t so a large count does not wrap in 32 bits. For example,
        // 100 vertices with mask 0x3 (position and normal) give 100 * 24 = 2400 bytes.
        geometry->data.Resize(size_t(vertexCount) * VertexSize(attributeMask));
    }
    return handle;
}

uint8_t* NullGeometryManager::LockVertices(const RefPtr<ResourceHandle>& handle)
{
    NullResource* geometry = GetNullResource(handle);
    if (geometry == nullptr)
        return nullptr;
    // This is a flag, not a count, so locking twice and unlocking once leaves the vertices
    // unlocked.
    geometry->verticesLocked = true;
    return geometry->data.Data();
}

void NullGeometryManager::UnlockVertices(const RefPtr<ResourceHandle>& handle)
{
    if (NullResource* geometry = GetNullResource(handle))
        geometry->verticesLocked = false;
}

uint32_t NullGeometryManager::CreateIndexData(const RefPtr<ResourceHandle>& handle, uint32_t triangleCount)
{
    NullResource* geometry = GetNullResource(handle);
    if (geometry == nullptr)
        return 0;
    geometry->indexParts.PushBack(Vector<uint8_t>());
    // Each triangle gets six bytes, room for three 2-byte indices, so 10 triangles take 60 bytes.
    geometry->indexParts.Back().Resize(size_t(triangleCount) * 6);
    // The part number is the new part's position in the list, so the first call gives 0 and the
    // second gives 1. An empty handle also yields 0.
    return uint32_t(geometry->indexParts.Size() - 1);
}

uint8_t* NullGeometryManager::LockIndices(const RefPtr<ResourceHandle>& handle, uint32_t part)
{
    NullResource* geometry = GetNullResource(handle);
    if (geometry == nullptr || part >= geometry->indexParts.Size())
        return nullptr;
    // Index locks are counted because several parts may be locked at once.
    ++geometry->indexPartsLocked;
    return geometry->indexParts[part].Data();
}

void NullGeometryManager::UnlockIndices(const RefPtr<ResourceHandle>& handle, uint32_t)
{
    // The part argument is ignored, so any unlock counts down the shared counter.
    if (NullResource* geometry = GetNullResource(handle))
        --geometry->indexPartsLocked;
}
