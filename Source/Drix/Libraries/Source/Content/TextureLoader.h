#pragma once

#include "Content/ResourceLoader.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

class TextureLoadTarget;

// Loads a texture record: each entry's data is one image file, read straight
// into a block the texture manager provides and turned into a device texture.
class TextureLoader : public ResourceLoader
{
public:
    TextureLoader(ResourceFile& file, TextureLoadTarget& textures);
    ~TextureLoader() override;

protected:
    void CreateScope(uint64_t scopeId) override;
    void LoadEntry(FileHandle* file) override;
    ResourceManager& GetManager() override;

private:
    void OnData(FileHandle* file);

    TextureLoadTarget& m_textures;
    RefPtr<ResourceHandle> m_texture;
    uint8_t* m_data = nullptr;
};
