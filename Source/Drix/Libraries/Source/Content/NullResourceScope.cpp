#include "Content/NullResourceScope.h"

namespace
{
void DeleteHeld(ResourceHandle& handle)
{
    Resource* resource = handle.Get();
    handle.Clear();
    delete resource;
}
} // namespace

NullResourceScope::~NullResourceScope()
{
    for (auto& entry : m_resources)
        DeleteHeld(*entry.second);
}

RefPtr<ResourceHandle> NullResourceScope::Create(uint64_t nameId)
{
    RefPtr<ResourceHandle> handle(new ResourceHandle(new NullResource(nameId)));
    auto existing = m_resources.find(nameId);
    if (existing != m_resources.end())
    {
        DeleteHeld(*existing->second);
        existing->second = handle;
    }
    else
    {
        m_resources.emplace(nameId, handle);
    }
    return handle;
}

RefPtr<ResourceHandle> NullResourceScope::Find(uint64_t nameId) const
{
    auto found = m_resources.find(nameId);
    return found != m_resources.end() ? found->second : RefPtr<ResourceHandle>();
}

NullResource* NullResourceScope::FindResource(uint64_t nameId) const
{
    return GetNullResource(Find(nameId));
}

NullResource* GetNullResource(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid() ? static_cast<NullResource*>(handle->Get()) : nullptr;
}
