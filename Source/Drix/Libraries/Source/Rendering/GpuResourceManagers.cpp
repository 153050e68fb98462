#include "Rendering/GpuResourceManagers.h"

#include "Rendering/StaticBufferPool.h"

namespace
{
std::unique_ptr<GeometryManager> s_geometryManager;
std::unique_ptr<TextureManager> s_textureManager;
} // namespace

TextureTable* TextureManager::GetOrCreateTable(uint64_t group, uint64_t scope,
                                               RenderDevice* device)
{
    if (TextureTable* table = Find(group, scope))
        return table;
    return Insert(group, scope, std::make_unique<TextureTable>(device));
}

void CreateGpuResourceManagers()
{
    s_geometryManager = std::make_unique<GeometryManager>();
    s_textureManager = std::make_unique<TextureManager>();
}

void DestroyGpuResourceManagers()
{
    s_textureManager.reset();
    s_geometryManager.reset();
    DestroyStaticBufferPool();
}

GeometryManager* GetGeometryManager() { return s_geometryManager.get(); }
TextureManager* GetTextureManager() { return s_textureManager.get(); }

TextureRef GetTexture(const ResourceGroup* group, StringId name,
                      StringId scope)
{
    for (; group != nullptr && s_textureManager; group = group->GetParent())
    {
        TextureRef result;
        if (TextureTable* table = s_textureManager->Find(group->GetId(), scope.GetValue()))
            result = table->Find(name);
        if (!result.IsValid())
            if (TextureTable* table = s_textureManager->Find(group->GetId(), 0))
                result = table->Find(name);
        if (result.IsValid())
            return result;
    }
    return TextureRef();
}

GeometryGroup* CreateGeometryGroup(const ResourceGroup* group, StringId name,
                                   RenderDevice* device)
{
    if (!s_geometryManager || group == nullptr)
        return nullptr;
    return s_geometryManager->Insert(group->GetId(), name.GetValue(), std::make_unique<GeometryGroup>(device));
}
