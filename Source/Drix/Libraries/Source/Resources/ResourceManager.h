#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

class ResourceGroup;

// The common shape of the resource managers: group id -> scope id -> scope,
// each scope holding the manager's resources of one scope by name id. Every
// manager registers itself in the process-wide manager list while it lives, so
// that unloading a group reaches it.
class ResourceManager
{
public:
    using ScopeMap = HashMap<uint64_t, ResourceScope*>;

    virtual ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Deletes every scope of the group and forgets the group; nothing when the
    // manager holds nothing for it.
    virtual void OnGroupUnloaded(uint64_t groupId);

    bool Contains(uint64_t groupId, uint64_t scopeId) const;
    // The group's scope map, or null.
    ScopeMap* FindGroup(uint64_t groupId) const;
    // The group's scope map, created empty when missing.
    ScopeMap* GetOrCreateGroup(uint64_t groupId);
    // A new empty scope under scopeId; an existing scope of that id is deleted
    // and replaced.
    ResourceScope* CreateScope(uint64_t groupId, uint64_t scopeId);
    // The scope, or null when the group or the scope is missing.
    ResourceScope* FindScope(uint64_t groupId, uint64_t scopeId) const;

    // The managers' common search: the named scope of the group, then scope 0
    // of the group, then the same in the parent group, and so on. A result
    // counts only when it is not empty and its handle holds a resource; the
    // result is empty when nothing is found.
    RefPtr<ResourceHandle> Find(const ResourceGroup* group, uint64_t nameId, uint64_t scopeId) const;

protected:
    // Registers the manager in the manager list.
    ResourceManager();

    // A new empty scope of the manager's own scope class.
    virtual ResourceScope* NewScope() = 0;

    // Every group's scope map, for the managers' reverse lookups.
    HashMap<uint64_t, ScopeMap*>& GetGroups() const { return m_groups; }

private:
    void DeleteGroup(ScopeMap* scopes);

    mutable HashMap<uint64_t, ScopeMap*> m_groups;
};

// The manager list. Managers call these from their constructor and destructor.
void RegisterResourceManager(ResourceManager* manager);
void UnregisterResourceManager(ResourceManager* manager);

// Calls OnGroupUnloaded on every living manager in registration order.
void NotifyGroupUnloaded(uint64_t groupId);
