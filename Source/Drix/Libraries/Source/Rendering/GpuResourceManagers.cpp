/*
 * Implements the two GPU resource managers and their global instances. The geometry manager passes
 * loader calls on to the GeometryGroup of a scope or to the Geometry behind a handle. The texture
 * manager creates textures in a TextureTable and builds their GPU texture from a file image the
 * loader writes into a block the manager lent it. Each manager stores the device before creating a
 * scope, since NewScope hands m_device to the new group or table.
 */
#include "Rendering/GpuResourceManagers.h"

#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"

namespace
{
// Made by CreateGpuResourceManagers and reset by DestroyGpuResourceManagers; the free functions
// below return empty results while these are null.
OwnerPtr<GeometryManager> s_geometryManager;
OwnerPtr<TextureManager> s_textureManager;

// Null both for an empty handle and for a handle whose geometry is gone.
Geometry* HeldGeometry(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->Get() ? static_cast<Geometry*>(handle->Get()) : nullptr;
}
} // namespace

GeometryGroup* GeometryManager::CreateGroup(uint64_t groupId, uint64_t name, RenderDevice* device)
{
    // Set before the scope is created, because NewScope builds the group with m_device.
    m_device = device;
    return static_cast<GeometryGroup*>(ResourceManager::CreateScope(groupId, name));
}

void GeometryManager::CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device)
{
    CreateGroup(groupId, scopeId, device);
}

RefPtr<ResourceHandle> GeometryManager::CreateGeometry(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                                       uint32_t vertexCount, uint32_t attributeMask,
                                                       uint32_t bufferKind, uint32_t allocate,
                                                       const Aabb& bounds)
{
    GeometryGroup* group = FindGroup(groupId, scopeId);
    if (group == nullptr)
        return RefPtr<ResourceHandle>();
    return group
        ->CreateGeometry(StringId(nameId), vertexCount, attributeMask, bufferKind, allocate != 0, bounds)
        .GetHandle();
}

uint8_t* GeometryManager::LockVertices(const RefPtr<ResourceHandle>& handle)
{
    Geometry* geometry = HeldGeometry(handle);
    if (geometry == nullptr)
        return nullptr;
    return static_cast<uint8_t*>(geometry->GetGroup()->BeginVertexWrite(*geometry->GetVertexData()));
}

void GeometryManager::UnlockVertices(const RefPtr<ResourceHandle>& handle)
{
    if (Geometry* geometry = HeldGeometry(handle))
        geometry->GetGroup()->EndVertexWrite();
}

uint32_t GeometryManager::CreateIndexData(const RefPtr<ResourceHandle>& handle, uint32_t triangleCount)
{
    Geometry* geometry = HeldGeometry(handle);
    if (geometry == nullptr)
        return 0;
    // Parts made for the loader are always static and have no CPU arrays, so the loader fills them
    // through LockIndices.
    geometry->CreateIndexData(triangleCount, kBufferStatic, false);
    // Returns the index of the last part, which LockIndices takes as the part number; a handle
    // without a geometry also gives 0.
    return static_cast<uint32_t>(geometry->GetParts().Size() - 1);
}

uint8_t* GeometryManager::LockIndices(const RefPtr<ResourceHandle>& handle, uint32_t part)
{
    Geometry* geometry = HeldGeometry(handle);
    if (geometry == nullptr || part >= geometry->GetParts().Size())
        return nullptr;
    return static_cast<uint8_t*>(
        geometry->GetGroup()->BeginIndexWrite(*geometry->GetParts()[part]->GetIndexData()));
}

void GeometryManager::UnlockIndices(const RefPtr<ResourceHandle>& handle, uint32_t)
{
    // The part number is not needed, because the group unlocks whatever index data its last
    // BeginIndexWrite recorded.
    if (Geometry* geometry = HeldGeometry(handle))
        geometry->GetGroup()->EndIndexWrite();
}

TextureTable* TextureManager::GetOrCreateTable(uint64_t groupId, uint64_t scope, RenderDevice* device)
{
    // An existing table is returned without changing m_device.
    if (TextureTable* table = FindTable(groupId, scope))
        return table;
    m_device = device;
    return static_cast<TextureTable*>(ResourceManager::CreateScope(groupId, scope));
}

void TextureManager::CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device)
{
    m_device = device;
    ResourceManager::CreateScope(groupId, scopeId);
}

RefPtr<ResourceHandle> TextureManager::CreateTexture(uint64_t groupId, uint64_t scopeId, uint64_t nameId)
{
    TextureTable* table = FindTable(groupId, scopeId);
    if (table == nullptr)
        return RefPtr<ResourceHandle>();
    return table->AddTexture(StringId(nameId), 0, 0).GetHandle();
}

uint8_t* TextureManager::AllocateFileData(const RefPtr<ResourceHandle>& texture, uint32_t size)
{
    if (!texture || texture->Get() == nullptr || size == 0)
        return nullptr;
    // Only one block exists at a time: a new allocation replaces and frees the previous one, so
    // only the latest pointer stays valid.
    Vector<uint8_t> block;
    block.Resize(size);
    m_fileData.Swap(block);
    return m_fileData.Data();
}

bool TextureManager::CreateFromFileInMemory(const RefPtr<ResourceHandle>& handle, uint8_t* block,
                                            uint32_t size)
{
    // The block goes when this returns, whatever becomes of the texture.
    Vector<uint8_t> bytes;
    bytes.Swap(m_fileData);
    Texture* texture = handle && handle->Get() ? static_cast<Texture*>(handle->Get()) : nullptr;
    // The block must be the one AllocateFileData lent last; any other pointer is refused.
    if (texture == nullptr || m_device == nullptr || block == nullptr || block != bytes.Data())
        return false;
    std::unique_ptr<Platform::GpuTexture> gpu;
    Platform::GpuImageInfo info;
    const Platform::GpuResult result =
        m_device->GetGpuDevice()->CreateTextureFromFileInMemory(block, size, gpu, &info);
    ReportDirect3DError(result, 1230, "Unable to create texture from file in memory");
    if (result != Platform::kGpuOk)
        return false;
    // Ownership moves from the platform's unique_ptr into the texture, and the size comes from the
    // image info the device filled in.
    texture->SetGpuTexture(TakeGpuObject(gpu));
    texture->SetSize(info.width, info.height);
    return true;
}

void CreateGpuResourceManagers()
{
    s_geometryManager = MakeOwned<GeometryManager>();
    s_textureManager = MakeOwned<TextureManager>();
}

void DestroyGpuResourceManagers()
{
    // The pool goes last, after the managers whose geometry groups may hold static parts drawn
    // from it.
    s_textureManager.Reset();
    s_geometryManager.Reset();
    DestroyStaticBufferPool();
}

GeometryManager* GetGeometryManager()
{
    return s_geometryManager.Get();
}
TextureManager* GetTextureManager()
{
    return s_textureManager.Get();
}

TextureRef GetTexture(const ResourceGroup* group, StringId name, StringId scope)
{
    if (!s_textureManager)
        return TextureRef();
    return TextureRef(s_textureManager->Find(group, name.GetValue(), scope.GetValue()));
}

GeometryGroup* CreateGeometryGroup(const ResourceGroup* group, StringId name, RenderDevice* device)
{
    // Null while the managers do not exist, or when no group is given.
    if (!s_geometryManager || group == nullptr)
        return nullptr;
    return s_geometryManager->CreateGroup(group->GetId(), name.GetValue(), device);
}
