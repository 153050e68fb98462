#pragma once
// The process-wide manager of materials: one MaterialTable per (resource
// group, scope), made on demand. It is the material target of the content
// loader.

#include "Content/MaterialLoadTarget.h"
#include "Rendering/Materials/MaterialTable.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceManager.h"

class MaterialManager final : public ResourceManager, public MaterialLoadTarget
{
public:
    MaterialTable* FindTable(uint64_t groupId, uint64_t scopeId) const
    {
        return static_cast<MaterialTable*>(FindScope(groupId, scopeId));
    }
    MaterialTable* GetOrCreateTable(uint64_t groupId, uint64_t scopeId);
    // Deletes the table and every material in it.
    void RemoveTable(uint64_t groupId, uint64_t scopeId);
    // A new material under name in the table, replacing an entry of that name.
    static MaterialResource Create(MaterialTable& table, StringId name);

    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override { GetOrCreateTable(groupId, scopeId); }
    bool CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data,
                        Vector<ResourceLink>& textureLinks) override;

protected:
    ResourceScope* NewScope() override { return new MaterialTable(); }
};

void CreateMaterialManager();
void DestroyMaterialManager();
// The manager, or null outside its lifetime.
MaterialManager* GetMaterialManager();

// The named scope of the group, then its scope 0, then the same in the parent
// group; empty when no table holds a material of that name.
MaterialResource GetMaterial(const ResourceGroup* group, StringId name, StringId scope);
