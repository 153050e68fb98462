#pragma once

#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

#include <cstdint>

class RenderDevice;
class ResourceManager;

// What the texture loader needs of the texture manager; the render subsystem's
// TextureManager implements it (NullTextureManager serves the content
// library's own tests).
class TextureLoadTarget
{
public:
    virtual ~TextureLoadTarget() = default;

    // The manager itself: scope tests and the lookups that resolve texture links.
    virtual ResourceManager& GetManager() = 0;

    // Creates the group's scope map when missing and inserts a new texture
    // scope made with the device under the scope id.
    virtual void CreateScope(uint64_t groupId, uint64_t scopeId, RenderDevice* device) = 0;

    // Creates a texture of size 0 x 0 under the name in the (existing) scope.
    virtual RefPtr<ResourceHandle> CreateTexture(uint64_t groupId, uint64_t scopeId, uint64_t nameId) = 0;

    // A block of size bytes for the texture's image file, which the loader
    // reads into it; null when it can't be had.
    virtual uint8_t* AllocateFileData(const RefPtr<ResourceHandle>& texture, uint32_t size) = 0;

    // Takes the image's width and height and the device texture from the
    // block, which it frees. False when the bytes are not an image it accepts.
    virtual bool CreateFromFileInMemory(const RefPtr<ResourceHandle>& texture, uint8_t* block,
                                        uint32_t size) = 0;
};
