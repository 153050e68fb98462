/*
 * Maps texture formats to GPU formats and keeps a name-keyed table of textures. AddTexture stores
 * a texture with no GPU object yet. BeginFileLoad hands out a byte buffer and records the texture
 * being loaded; CreateFromFileInMemory then builds the GPU object from those bytes and frees them.
 * Render targets are stored under fresh unique names. RemoveTexture and Clear delete textures
 * through DestroyTexture and empty their resource objects, so references answer as empty rather
 * than reaching freed memory.
 */
#include "Rendering/TextureTable.h"

#include "Core/Format.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderDevice.h"

#include "Resources/UniqueId.h"

// Each enumerator has its own case; any other value falls through to Unknown.
Platform::GpuFormat ToGpuFormat(TextureFormat format)
{
    switch (format)
    {
    case kTextureDxt1:
        return Platform::GpuFormat::Dxt1;
    case kTextureA8R8G8B8:
        return Platform::GpuFormat::A8R8G8B8;
    case kTextureR32F:
        return Platform::GpuFormat::R32F;
    case kTextureR16F:
        return Platform::GpuFormat::R16F;
    case kTextureR5G6B5:
        return Platform::GpuFormat::R5G6B5;
    case kTextureDf24:
        return Platform::GpuFormat::D24X8;
    case kTextureD16:
        return Platform::GpuFormat::D16;
    case kTextureA8:
        return Platform::GpuFormat::A8;
    }
    return Platform::GpuFormat::Unknown;
}

TextureTable::TextureTable(RenderDevice* device) : m_listener(device), m_device(device) {}

TextureTable::~TextureTable()
{
    Clear();
}

TextureRef TextureTable::AddTexture(StringId name, uint32_t width, uint32_t height)
{
    // The format is always Dxt1 here, and width and height stay only until a successful file load
    // replaces them with the image's own size.
    TextureRef texture = TextureRef::Make(new Texture(name, width, height, kTextureDxt1));
    const TextureRef* entry = m_textures.Find(name.GetValue());
    // A valid earlier entry under the same name is moved to m_replaced instead of being deleted,
    // so its references keep working until Clear.
    if (entry != nullptr && entry->IsValid())
        m_replaced.PushBack(*entry);
    m_textures.Insert(name.GetValue(), texture);
    return texture;
}

TextureRef TextureTable::Find(StringId name) const
{
    const TextureRef* found = m_textures.Find(name.GetValue());
    return found == nullptr ? TextureRef() : *found;
}

Vector<uint8_t>& TextureTable::BeginFileLoad(const TextureRef& texture, size_t size)
{
    m_loading = texture.Get();
    m_fileBytes.Clear();
    m_fileBytes.Resize(size);
    return m_fileBytes;
}

void TextureTable::CreateFromFileInMemory(const TextureRef& texture, Vector<uint8_t>& bytes)
{
    // The pending-load pointer is cleared first, even when the reference is empty or creation
    // fails.
    m_loading = nullptr;
    Texture* target = texture.Get();
    if (target != nullptr)
    {
        std::unique_ptr<Platform::GpuTexture> gpu;
        Platform::GpuImageInfo info;
        const Platform::GpuResult result =
            m_device->GetGpuDevice()->CreateTextureFromFileInMemory(bytes.Data(), bytes.Size(), gpu, &info);
        ReportDirect3DError(result, 1230, "Unable to create texture from file in memory");
        // On failure the texture keeps whatever GPU object and size it had before.
        if (result == Platform::kGpuOk)
        {
            target->SetGpuTexture(TakeGpuObject(gpu));
            target->SetSize(info.width, info.height);
        }
    }
    // Swapping with a temporary leaves bytes empty, and its old storage goes away with the
    // temporary.
    Vector<uint8_t>().Swap(bytes);
}

TextureRef TextureTable::CreateRenderTargetTexture(uint32_t width, uint32_t height, TextureFormat format)
{
    // Each render target gets a new unique id as its name, so it never displaces an existing
    // entry.
    const StringId name = StringId(NewUniqueId());
    TextureRef texture = TextureRef::Make(new Texture(name, width, height, format));
    m_textures.Insert(name.GetValue(), texture);
    std::unique_ptr<Platform::GpuTexture> gpu;
    // Df24 and D16 get depth-stencil usage; every other format gets render-target usage.
    const uint32_t usage =
        IsDepthFormat(format) ? Platform::kGpuUsageDepthStencil : Platform::kGpuUsageRenderTarget;
    const Platform::GpuResult result =
        m_device->GetGpuDevice()->CreateTexture(width, height, 1, usage, ToGpuFormat(format), gpu);
    Format message("Unable to create render target texture. Width: {0}. Height: {1}");
    message << width << height;
    ReportDirect3DError(result, 1220, message.CStr());
    texture->SetGpuTexture(TakeGpuObject(gpu));
    return texture;
}

void TextureTable::RemoveTexture(const TextureRef& texture)
{
    Texture* held = texture.Get();
    if (held == nullptr)
        return;
    // The entry is removed only when it still holds this same texture; a name now mapped to a
    // newer texture is left alone.
    const TextureRef* found = m_textures.Find(held->GetName().GetValue());
    // Keep the table's reference alive until the texture is gone.
    TextureRef entry;
    if (found != nullptr && found->Get() == held)
    {
        entry = *found;
        m_textures.Remove(held->GetName().GetValue());
    }
    // A file load still pending for this texture is forgotten.
    if (m_loading == held)
        m_loading = nullptr;
    DestroyTexture(held);
    // No reference may keep pointing at the destroyed texture.
    texture.GetObject()->Clear();
}

void TextureTable::Clear()
{
    // The map is walked slot by slot, skipping unused slots.
    for (uint32_t i = 0; i < m_textures.SlotCount(); ++i)
    {
        if (!m_textures.IsUsed(i))
            continue;
        TextureRef& entry = m_textures.ValueAt(i);
        if (Texture* held = entry.Get())
        {
            DestroyTexture(held);
            entry.GetObject()->Clear();
        }
    }
    // The textures are already deleted, so assigning an empty map only drops the table's
    // references.
    m_textures = HashMap<uint64_t, TextureRef>();
    // Replaced textures are destroyed last, since they live outside the map.
    for (TextureRef& replaced : m_replaced)
        if (Texture* held = replaced.Get())
        {
            DestroyTexture(held);
            replaced.GetObject()->Clear();
        }
    m_replaced.Clear();
    m_loading = nullptr;
}

void TextureTable::DestroyTexture(Texture* texture)
{
    delete texture;
}
