/*
 * Keeps the process-wide list of managers and each manager's map from group id to scope id to
 * scope. Constructing a manager registers it; destroying it deletes its scopes and then
 * unregisters it. NotifyGroupUnloaded passes a group's removal to every manager. Find searches a
 * group and then its ancestors, checking the requested scope before scope 0 at each level.
 */
#include "Resources/ResourceManager.h"

#include "Core/List.h"
#include "Resources/ResourceGroup.h"

namespace
{
// The per-group scope maps start with 25 slots.
constexpr uint32_t kInitialScopeSlots = 25;

// A function-local static, so the list exists before the first manager registers, whatever the
// order of static construction.
List<ResourceManager*>& GetManagerList()
{
    static List<ResourceManager*> s_managers;
    return s_managers;
}

bool IsUsable(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid();
}
} // namespace

void RegisterResourceManager(ResourceManager* manager)
{
    GetManagerList().PushBack(manager);
}

void UnregisterResourceManager(ResourceManager* manager)
{
    List<ResourceManager*>& managers = GetManagerList();
    // Only the first matching entry is removed; an unregistered manager leaves the list unchanged.
    for (auto it = managers.begin(); it != managers.end(); ++it)
    {
        if (*it == manager)
        {
            managers.Erase(it);
            return;
        }
    }
}

void NotifyGroupUnloaded(uint64_t groupId)
{
    for (ResourceManager* manager : GetManagerList())
        manager->OnGroupUnloaded(groupId);
}

ResourceManager::ResourceManager() : m_groups(kInitialScopeSlots)
{
    RegisterResourceManager(this);
}

ResourceManager::~ResourceManager()
{
    // Each group's scopes are deleted before the outer map is destroyed and the manager leaves the
    // list.
    for (auto entry : m_groups)
        DeleteGroup(entry.value);
    m_groups.Destroy();
    UnregisterResourceManager(this);
}

void ResourceManager::DeleteGroup(ScopeMap* scopes)
{
    for (auto entry : *scopes)
        delete entry.value;
    delete scopes;
}

void ResourceManager::OnGroupUnloaded(uint64_t groupId)
{
    ScopeMap** scopes = m_groups.Find(groupId);
    if (scopes == nullptr)
        return;
    // The pointer is copied out before Remove, which invalidates the slot it was read from.
    ScopeMap* owned = *scopes;
    m_groups.Remove(groupId);
    DeleteGroup(owned);
}

bool ResourceManager::Contains(uint64_t groupId, uint64_t scopeId) const
{
    ScopeMap* scopes = FindGroup(groupId);
    return scopes != nullptr && scopes->Contains(scopeId);
}

ResourceManager::ScopeMap* ResourceManager::FindGroup(uint64_t groupId) const
{
    ScopeMap* const* scopes = m_groups.Find(groupId);
    return scopes != nullptr ? *scopes : nullptr;
}

ResourceManager::ScopeMap* ResourceManager::GetOrCreateGroup(uint64_t groupId)
{
    if (ScopeMap* scopes = FindGroup(groupId))
        return scopes;
    ScopeMap* scopes = new ScopeMap(kInitialScopeSlots);
    m_groups.Insert(groupId, scopes);
    return scopes;
}

ResourceScope* ResourceManager::CreateScope(uint64_t groupId, uint64_t scopeId)
{
    ScopeMap* scopes = GetOrCreateGroup(groupId);
    ResourceScope* scope = NewScope();
    // The new scope takes the existing slot before the old one is deleted.
    if (ResourceScope** existing = scopes->Find(scopeId))
    {
        ResourceScope* old = *existing;
        *existing = scope;
        delete old;
        return scope;
    }
    scopes->Insert(scopeId, scope);
    return scope;
}

ResourceScope* ResourceManager::FindScope(uint64_t groupId, uint64_t scopeId) const
{
    ScopeMap* scopes = FindGroup(groupId);
    if (scopes == nullptr)
        return nullptr;
    ResourceScope* const* scope = scopes->Find(scopeId);
    return scope != nullptr ? *scope : nullptr;
}

RefPtr<ResourceHandle> ResourceManager::Find(const ResourceGroup* group, uint64_t nameId,
                                             uint64_t scopeId) const
{
    // For example, with scopeId 7 in group C whose parent is P, the order is C/7, C/0, P/7, P/0,
    // and the first usable handle wins.
    for (; group != nullptr; group = group->GetParent())
    {
        RefPtr<ResourceHandle> result;
        if (const ResourceScope* scope = FindScope(group->GetId(), scopeId))
            result = scope->Find(nameId);
        // A handle that exists but has been cleared does not end the search; with scopeId 0, scope
        // 0 is simply looked up twice.
        if (!IsUsable(result))
            if (const ResourceScope* scope = FindScope(group->GetId(), 0))
                result = scope->Find(nameId);
        if (IsUsable(result))
            return result;
    }
    return RefPtr<ResourceHandle>();
}
