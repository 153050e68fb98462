#pragma once
// A GPU texture with its name and size. The GPU object can be replaced (a
// file load makes it) while the Texture and every reference to it stay.

#include "Core/OwnerPtr.h"
#include "Rendering/ResourceBase.h"
#include "Rendering/ResourceObject.h"
#include "platform/gpu/GpuDevice.h"

enum TextureFormat : uint32_t
{
    kTextureDxt1 = 0,
    kTextureA8R8G8B8 = 1,
    kTextureR32F = 2,
    kTextureR16F = 3,
    kTextureR5G6B5 = 4,
    kTextureDf24 = 5,
    kTextureD16 = 6,
    kTextureA8 = 7,
};

// The GPU format a texture format creates.
Platform::GpuFormat ToGpuFormat(TextureFormat format);
inline bool IsDepthFormat(TextureFormat format)
{
    return format == kTextureDf24 || format == kTextureD16;
}

class Texture : public ResourceBase
{
public:
    Texture(StringId name, uint32_t width, uint32_t height, TextureFormat format)
        : m_name(name), m_width(width), m_height(height), m_format(format)
    {
    }
    StringId GetName() const override { return m_name; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    void SetSize(uint32_t width, uint32_t height)
    {
        m_width = width;
        m_height = height;
    }
    TextureFormat GetFormat() const { return m_format; }
    Platform::GpuTexture* GetGpuTexture() const { return m_gpu.Get(); }
    void SetGpuTexture(OwnerPtr<Platform::GpuTexture> gpu)
    {
        m_gpu = static_cast<OwnerPtr<Platform::GpuTexture>&&>(gpu);
    }

private:
    StringId m_name;
    OwnerPtr<Platform::GpuTexture> m_gpu;
    uint32_t m_width;
    uint32_t m_height;
    TextureFormat m_format;
};

using TextureRef = ResourceRef<Texture>;
