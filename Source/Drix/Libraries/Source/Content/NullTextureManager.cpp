#include "Content/NullTextureManager.h"

void NullTextureManager::CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice*)
{
    ResourceManager::CreateScope(groupId, scopeId);
}

RefPtr<ResourceHandle> NullTextureManager::CreateTexture(uint64_t groupId, uint64_t scopeId, uint64_t nameId)
{
    return CreateResource(groupId, scopeId, nameId);
}

uint8_t* NullTextureManager::AllocateFileData(const RefPtr<ResourceHandle>&, uint32_t size)
{
    m_block.reset(new uint8_t[size > 0 ? size : 1]);
    return m_block.get();
}

bool NullTextureManager::CreateFromFileInMemory(const RefPtr<ResourceHandle>& texture, uint8_t* block,
                                                uint32_t size)
{
    if (NullResource* resource = GetNullResource(texture))
        resource->data.assign(block, block + size);
    if (block == m_block.get())
        m_block.reset();
    return true;
}
