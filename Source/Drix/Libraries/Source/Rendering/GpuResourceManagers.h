#pragma once
// The two resource managers of GPU resources: the GeometryManager (resource
// group -> name -> GeometryGroup) and the TextureManager (resource group ->
// scope -> TextureTable). Both are engine resource managers (registered in
// the manager list, so unloading a group reaches them) and the targets the
// content loader fills.

#include "Content/GeometryLoadTarget.h"
#include "Content/TextureLoadTarget.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/TextureTable.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceManager.h"

class GeometryManager final : public ResourceManager, public GeometryLoadTarget
{
public:
    GeometryGroup* FindGroup(uint64_t groupId, uint64_t name) const
    {
        return static_cast<GeometryGroup*>(FindScope(groupId, name));
    }
    // A new group on the device under (group, name), replacing an earlier one.
    GeometryGroup* CreateGroup(uint64_t groupId, uint64_t name, RenderDevice* device);

    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) override;
    uint32_t GetVertexSize(uint32_t attributeMask) const override { return VertexStride(attributeMask); }
    RefPtr<ResourceHandle> CreateGeometry(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                          uint32_t vertexCount, uint32_t attributeMask, uint32_t bufferKind,
                                          uint32_t allocate, const Aabb& bounds) override;
    uint8_t* LockVertices(const RefPtr<ResourceHandle>& geometry) override;
    void UnlockVertices(const RefPtr<ResourceHandle>& geometry) override;
    uint32_t CreateIndexData(const RefPtr<ResourceHandle>& geometry, uint32_t triangleCount) override;
    uint8_t* LockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) override;
    void UnlockIndices(const RefPtr<ResourceHandle>& geometry, uint32_t part) override;

protected:
    ResourceScope* NewScope() override { return new GeometryGroup(m_device); }

private:
    RenderDevice* m_device = nullptr;
};

class TextureManager final : public ResourceManager, public TextureLoadTarget
{
public:
    TextureTable* FindTable(uint64_t groupId, uint64_t scope) const
    {
        return static_cast<TextureTable*>(FindScope(groupId, scope));
    }
    // The table of (group, scope), made on first use.
    TextureTable* GetOrCreateTable(uint64_t groupId, uint64_t scope, RenderDevice* device);

    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) override;
    RefPtr<ResourceHandle> CreateTexture(uint64_t groupId, uint64_t scopeId, uint64_t nameId) override;
    uint8_t* AllocateFileData(const RefPtr<ResourceHandle>& texture, uint32_t size) override;
    bool CreateFromFileInMemory(const RefPtr<ResourceHandle>& texture, uint8_t* block,
                                uint32_t size) override;

protected:
    ResourceScope* NewScope() override { return new TextureTable(m_device); }

private:
    RenderDevice* m_device = nullptr;
    Vector<uint8_t> m_fileData;
};

void CreateGpuResourceManagers();
void DestroyGpuResourceManagers();
GeometryManager* GetGeometryManager();
TextureManager* GetTextureManager();

// Named scope of the group, then its default scope 0, then the parent group.
TextureRef GetTexture(const ResourceGroup* group, StringId name, StringId scope);

// A new group stored under (group, name); callers check for an existing one first.
GeometryGroup* CreateGeometryGroup(const ResourceGroup* group, StringId name, RenderDevice* device);
