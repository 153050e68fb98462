#pragma once
// One texture map of a material: the texture (possibly none, or not loaded
// yet) and the sampler word it is bound with.

#include "Rendering/RenderStateWord.h"
#include "Rendering/Texture.h"

struct MaterialMapBinding
{
    SamplerWord samplerWord = kDefaultSamplerWord;
    Texture* texture = nullptr;
};

class MaterialMap
{
public:
    TextureRef GetTexture() const { return TextureRef(m_texture); }
    void SetTexture(const TextureRef& texture) { m_texture = texture.GetHandle(); }
    // The slot a content package's texture link fills once the package's
    // textures are in; it lives as long as the map.
    RefPtr<ResourceHandle>* GetTextureSlot() { return &m_texture; }
    SamplerWord GetSamplerWord() const { return m_samplerWord; }
    void SetSamplerWord(SamplerWord word) { m_samplerWord = word; }
    // The sampler word, with the texture only when one is loaded.
    MaterialMapBinding GetBinding() const { return {m_samplerWord, GetTexture().Get()}; }

private:
    RefPtr<ResourceHandle> m_texture;
    SamplerWord m_samplerWord = kDefaultSamplerWord;
};
