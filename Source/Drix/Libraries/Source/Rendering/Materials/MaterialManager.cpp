/*
 * Keeps the process's one MaterialManager in s_materialManager, from CreateMaterialManager until
 * DestroyMaterialManager. Tables are made per group and scope on demand. A loaded record is
 * checked for size, then turned into a named material in its table that reads the record itself.
 */
#include "Rendering/Materials/MaterialManager.h"

#include "Core/OwnerPtr.h"

namespace
{
OwnerPtr<MaterialManager> s_materialManager;
}

MaterialTable* MaterialManager::GetOrCreateTable(uint64_t groupId, uint64_t scopeId)
{
    if (MaterialTable* table = FindTable(groupId, scopeId))
        return table;
    // The cast relies on NewScope, which makes MaterialTable scopes.
    return static_cast<MaterialTable*>(ResourceManager::CreateScope(groupId, scopeId));
}

void MaterialManager::RemoveTable(uint64_t groupId, uint64_t scopeId)
{
    ScopeMap* scopes = FindGroup(groupId);
    if (scopes == nullptr)
        return;
    ResourceScope** table = scopes->Find(scopeId);
    if (table == nullptr)
        return;
    // The pointer is taken before Remove drops the map entry that holds it; only then is the table
    // deleted.
    ResourceScope* owned = *table;
    scopes->Remove(scopeId);
    delete owned;
}

MaterialResource MaterialManager::Create(MaterialTable& table, StringId name)
{
    return table.Create(name);
}

bool MaterialManager::CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data,
                                     Vector<ResourceLink>& textureLinks)
{
    // A short record must not replace a good material of the same name.
    if (data.Remaining() < Material::kRecordSize)
    {
        // Moving one byte past the end leaves the reader failed, as ReadFloatWords does for a
        // short block.
        data.Skip(data.Remaining() + 1);
        return false;
    }
    MaterialTable* table = GetOrCreateTable(groupId, scopeId);
    // The material joins the table before Load runs, so it stays there even if the load fails.
    MaterialResource material = Create(*table, StringId(nameId));
    return material->Load(data, textureLinks);
}

void CreateMaterialManager()
{
    s_materialManager.Reset(new MaterialManager());
}

void DestroyMaterialManager()
{
    s_materialManager.Reset();
}

MaterialManager* GetMaterialManager()
{
    return s_materialManager.Get();
}

MaterialResource GetMaterial(const ResourceGroup* group, StringId name, StringId scope)
{
    // Empty before CreateMaterialManager, after DestroyMaterialManager, or when there is no group.
    if (!s_materialManager || group == nullptr)
        return MaterialResource();
    return MaterialResource(s_materialManager->Find(group, name.GetValue(), scope.GetValue()));
}
