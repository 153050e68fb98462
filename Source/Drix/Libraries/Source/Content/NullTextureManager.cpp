/*
 * Keeps a texture as a copy of its image file bytes. AllocateFileData hands out one manager-wide
 * block, and CreateFromFileInMemory copies the bytes into the resource and then frees that block.
 */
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
    Vector<uint8_t> block;
    // A zero size still gets one byte, so Data() points at real storage.
    block.Resize(size > 0 ? size : 1);
    // The swap drops any earlier block, so at most one block is held at a time.
    m_block.Swap(block);
    return m_block.Data();
}

bool NullTextureManager::CreateFromFileInMemory(const RefPtr<ResourceHandle>& texture, uint8_t* block,
                                                uint32_t size)
{
    if (NullResource* resource = GetNullResource(texture))
    {
        Vector<uint8_t> copy;
        copy.Reserve(size);
        for (uint32_t i = 0; i < size; ++i)
            copy.PushBack(block[i]);
        resource->data.Swap(copy);
    }
    // Only the block this manager handed out is freed; other memory is left alone. The method
    // returns true even for an empty handle.
    if (block == m_block.Data())
        Vector<uint8_t>().Swap(m_block);
    return true;
}
