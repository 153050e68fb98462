/*
 * Holds helpers shared by the null managers. Creation and lookup go through the manager's scope
 * for a group and scope id, cast to NullResourceScope because NewScope makes only that kind.
 */
#include "Content/NullResourceManager.h"

#include "Core/ByteReader.h"

RefPtr<ResourceHandle> NullResourceManager::CreateResource(uint64_t groupId, uint64_t scopeId,
                                                           uint64_t nameId)
{
    auto* scope = static_cast<NullResourceScope*>(FindScope(groupId, scopeId));
    return scope != nullptr ? scope->Create(nameId) : RefPtr<ResourceHandle>();
}

NullResource* NullResourceManager::FindResource(uint64_t groupId, uint64_t scopeId, uint64_t nameId) const
{
    auto* scope = static_cast<NullResourceScope*>(FindScope(groupId, scopeId));
    return scope != nullptr ? scope->FindResource(nameId) : nullptr;
}

void NullResourceManager::GetOrCreateScope(uint64_t groupId, uint64_t scopeId)
{
    // It creates only when the scope is missing, so a repeated scope id keeps the resources
    // already in it.
    if (!Contains(groupId, scopeId))
        CreateScope(groupId, scopeId);
}

void NullResourceManager::KeepRemainingBytes(ByteReader& data, NullResource& resource)
{
    // The copy is sized from what remains, so the reader ends at its end. An empty remainder gives
    // empty data.
    resource.data.Resize(data.Remaining());
    data.ReadBytes(resource.data.Data(), resource.data.Size());
}
