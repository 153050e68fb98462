/*
 * Groups form a tree in which each group owns its children. Unload tells every manager that the
 * group is gone, then deletes the children, and each child's destructor unloads its own subtree in
 * turn.
 */
#include "Resources/ResourceGroup.h"

#include "Resources/ResourceManager.h"

OwnerPtr<ResourceGroup> ResourceGroup::CreateRoot(uint64_t id)
{
    return OwnerPtr<ResourceGroup>(new ResourceGroup(id, nullptr));
}

ResourceGroup::~ResourceGroup()
{
    Unload();
}

ResourceGroup* ResourceGroup::CreateChild(uint64_t id)
{
    ResourceGroup* child = new ResourceGroup(id, this);
    m_children.PushBack(child);
    return child;
}

ResourceGroup* ResourceGroup::FindChild(uint64_t id, bool deep) const
{
    for (ResourceGroup* child : m_children)
    {
        if (child->m_id == id)
            return child;
        // Deep search reaches only grandchildren, checked right after their parent child, and goes
        // no further down.
        if (deep)
            for (ResourceGroup* grandchild : child->m_children)
                if (grandchild->m_id == id)
                    return grandchild;
    }
    return nullptr;
}

void ResourceGroup::RemoveChild(ResourceGroup* child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
    {
        if (*it == child)
        {
            m_children.Erase(it);
            delete child; // unloads it
            return;
        }
    }
}

void ResourceGroup::RemoveFromParent()
{
    // A root has no parent, so nothing happens for it.
    if (m_parent != nullptr)
        m_parent->RemoveChild(this);
}

void ResourceGroup::Unload()
{
    // The managers drop this group's scopes before any child is touched, so a parent's resources
    // go before its children's.
    NotifyGroupUnloaded(m_id);
    while (!m_children.IsEmpty())
    {
        ResourceGroup* child = m_children.Front();
        // The child is unlinked before it is deleted, so its destructor never sees itself still in
        // the list.
        m_children.Erase(m_children.begin());
        delete child;
    }
}
