#pragma once

#include <cstdint>

#include "Core/List.h"
#include "Core/OwnerPtr.h"

// A node of the tree of resource groups. Every resource belongs to a group and,
// in its manager, to a scope of that group; a lookup that fails in a group
// continues in its parent. Unloading a group (or destroying it) removes its
// resources from every manager, then unloads and frees its children.
class ResourceGroup
{
public:
    // A new group with no parent and no children.
    static OwnerPtr<ResourceGroup> CreateRoot(uint64_t id);

    // Unloads the group (see Unload).
    ~ResourceGroup();

    ResourceGroup(const ResourceGroup&) = delete;
    ResourceGroup& operator=(const ResourceGroup&) = delete;

    // A new child appended to the children; this group owns it.
    ResourceGroup* CreateChild(uint64_t id);

    uint64_t GetId() const { return m_id; }
    ResourceGroup* GetParent() const { return m_parent; }
    bool HasParent() const { return m_parent != nullptr; }

    // The first child with that id, or null. With deep set, each child's own
    // children are searched right after the child itself (one level further).
    ResourceGroup* FindChild(uint64_t id, bool deep) const;

    // When child is one of the children: unload it, unlink it and free it.
    void RemoveChild(ResourceGroup* child);
    // The same, called on the parent with this group; nothing for a root.
    void RemoveFromParent();

    // Tells every resource manager, in registration order, that the group is
    // gone, then unloads and frees the children in creation order. The group
    // itself stays, empty.
    void Unload();

private:
    ResourceGroup(uint64_t id, ResourceGroup* parent) : m_id(id), m_parent(parent) {}

    uint64_t m_id;
    ResourceGroup* m_parent;
    List<ResourceGroup*> m_children;
};
