/*
 * Owns a scope's NullResources through handles. The scope deletes each resource when it is
 * replaced or when the scope is destroyed, and empties its handle so that holders elsewhere see an
 * invalid handle.
 */
#include "Content/NullResourceScope.h"

namespace
{
void DeleteHeld(ResourceHandle& handle)
{
    // The pointer is taken before Clear, because afterwards the handle no longer yields the
    // resource.
    Resource* resource = handle.Get();
    handle.Clear();
    delete resource;
}
} // namespace

NullResourceScope::~NullResourceScope()
{
    for (uint32_t i = 0; i < m_resources.SlotCount(); ++i)
    {
        if (m_resources.IsUsed(i))
            DeleteHeld(*m_resources.ValueAt(i));
    }
}

RefPtr<ResourceHandle> NullResourceScope::Create(uint64_t nameId)
{
    // The new resource is made before the old one is dropped. For example, creating name 7 twice
    // leaves one entry holding the second resource, and the first handle becomes empty.
    RefPtr<ResourceHandle> handle(new ResourceHandle(new NullResource(nameId)));
    if (RefPtr<ResourceHandle>* existing = m_resources.Find(nameId))
        DeleteHeld(**existing);
    m_resources.Insert(nameId, handle);
    return handle;
}

RefPtr<ResourceHandle> NullResourceScope::Find(uint64_t nameId) const
{
    const RefPtr<ResourceHandle>* found = m_resources.Find(nameId);
    return found != nullptr ? *found : RefPtr<ResourceHandle>();
}

NullResource* NullResourceScope::FindResource(uint64_t nameId) const
{
    return GetNullResource(Find(nameId));
}

NullResource* GetNullResource(const RefPtr<ResourceHandle>& handle)
{
    // Both the pointer and IsValid are checked, so an emptied handle gives null.
    return handle && handle->IsValid() ? static_cast<NullResource*>(handle->Get()) : nullptr;
}
