#pragma once
// The two singletons that find GPU resources by name: the GeometryManager
// (resource group -> name -> GeometryGroup) and the TextureManager (resource
// group -> scope -> TextureTable). Both have the shape of the engine's
// resource managers: a two-level map and an "unload group" operation.

#include "Rendering/GeometryGroup.h"
#include "Rendering/TextureTable.h"
#include "Resources/ResourceGroup.h"

#include <memory>
#include <unordered_map>

template <typename Scope>
class GpuResourceMap
{
public:
    using Inner = std::unordered_map<uint64_t, std::unique_ptr<Scope>>;

    Scope* Find(uint64_t group, uint64_t name) const
    {
        const auto outer = m_groups.find(group);
        if (outer == m_groups.end())
            return nullptr;
        const auto inner = outer->second->find(name);
        return inner == outer->second->end() ? nullptr : inner->second.get();
    }
    bool Has(uint64_t group, uint64_t name) const { return Find(group, name); }
    // Stores scope under (group, name), replacing (and deleting) an earlier one.
    Scope* Insert(uint64_t group, uint64_t name, std::unique_ptr<Scope> scope)
    {
        auto& inner = m_groups[group];
        if (!inner)
            inner = std::make_unique<Inner>();
        auto& slot = (*inner)[name];
        slot = std::move(scope);
        return slot.get();
    }
    // Deletes every scope of the group and the group's inner map.
    void UnloadGroup(uint64_t group) { m_groups.erase(group); }
    void Clear() { m_groups.clear(); }

private:
    std::unordered_map<uint64_t, std::unique_ptr<Inner>> m_groups;
};

class GeometryManager : public GpuResourceMap<GeometryGroup>
{
};

class TextureManager : public GpuResourceMap<TextureTable>
{
public:
    // The table of (group, scope), made on first use.
    TextureTable* GetOrCreateTable(uint64_t group, uint64_t scope,
                                   RenderDevice* device);
};

void CreateGpuResourceManagers();
void DestroyGpuResourceManagers();
GeometryManager* GetGeometryManager();
TextureManager* GetTextureManager();

// Named scope of the group, then its default scope 0, then the parent group.
TextureRef GetTexture(const ResourceGroup* group, StringId name,
                      StringId scope);

// A new group stored under (group, name); callers check for an existing one first.
GeometryGroup* CreateGeometryGroup(const ResourceGroup* group, StringId name,
                                   RenderDevice* device);
