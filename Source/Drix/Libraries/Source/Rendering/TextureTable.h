#pragma once
// Names and owns textures: the device's table of render-target textures and
// the texture manager's tables of content textures.

#include "Core/HashMap.h"
#include "Core/Vector.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/Texture.h"
#include "Resources/ResourceScope.h"

#include <cstdint>

class TextureTable : public ResourceScope
{
public:
    explicit TextureTable(RenderDevice* device);
    ~TextureTable() override;

    // A new texture with no GPU object yet, stored under name (replacing an
    // earlier entry, whose references keep working).
    TextureRef AddTexture(StringId name, uint32_t width, uint32_t height);
    TextureRef Find(StringId name) const;
    RefPtr<ResourceHandle> Find(uint64_t nameId) const override { return Find(StringId(nameId)).GetHandle(); }
    // The destination of the texture's image file while it is read.
    Vector<uint8_t>& BeginFileLoad(const TextureRef& texture, size_t size);
    // Makes the texture's GPU object from the file's bytes, which are freed.
    void CreateFromFileInMemory(const TextureRef& texture, Vector<uint8_t>& bytes);
    virtual TextureRef CreateRenderTargetTexture(uint32_t width, uint32_t height, TextureFormat format);
    // Destroys the texture at once; other references are not emptied.
    void RemoveTexture(const TextureRef& texture);
    // Destroys every texture and empties their resource objects.
    void Clear();
    size_t GetCount() const { return m_textures.Count(); }

protected:
    virtual void DestroyTexture(Texture* texture);

private:
    HashMap<uint64_t, TextureRef> m_textures;
    // Entries replaced under their name: still usable through their
    // references, destroyed with the table.
    Vector<TextureRef> m_replaced;
    DeviceListener m_listener;
    Texture* m_loading = nullptr;
    Vector<uint8_t> m_fileBytes;
    RenderDevice* m_device;
};
