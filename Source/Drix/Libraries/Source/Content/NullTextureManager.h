#pragma once

#include "Content/NullResourceManager.h"
#include "Content/TextureLoadTarget.h"

#include "Core/Vector.h"

// Stands in for the render subsystem's texture manager: keeps each texture's
// image file bytes, makes no device texture and learns no image size.
class NullTextureManager final : public NullResourceManager, public TextureLoadTarget
{
public:
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) override;
    RefPtr<ResourceHandle> CreateTexture(uint64_t groupId, uint64_t scopeId, uint64_t nameId) override;
    uint8_t* AllocateFileData(const RefPtr<ResourceHandle>& texture, uint32_t size) override;
    bool CreateFromFileInMemory(const RefPtr<ResourceHandle>& texture, uint8_t* block,
                                uint32_t size) override;

private:
    Vector<uint8_t> m_block;
};
