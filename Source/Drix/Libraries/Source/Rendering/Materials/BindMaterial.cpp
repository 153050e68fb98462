/*
 * Binds a material's render state, shader constants and textures to the device before a lit draw.
 * The specular exponent is shininess times a factor, plus one. With shininess 20 it is 21, but it
 * is 1 when there is no shininess map or when that map uses the black texture. The same four-float
 * vector goes to a vertex and a pixel register. Map slots double as texture stages.
 */
#include "Rendering/Materials/BindMaterial.h"

#include "Rendering/Materials/Material.h"
#include "Rendering/RenderDevice.h"

namespace
{
// Indices into the device's default textures.
constexpr uint32_t kDefaultWhite = 0;
constexpr uint32_t kDefaultBlack = 1;

// Vertex and pixel constant registers the scene programs read.
constexpr uint32_t kVertexDiffuseSpecularUVTransform = 12;
constexpr uint32_t kVertexOpacityUVTransform = 13;
constexpr uint32_t kVertexShininess = 21;
constexpr uint32_t kPixelShininessScale = 13;

// The black texture stands for "no specular highlight" in the content.
const StringId& BlackTextureName()
{
    static const StringId s_name("Graphics/Textures/zwart.tga");
    return s_name;
}

void BindMap(RenderDevice& device, const Material& material, MaterialMapSlot slot, uint32_t defaultTexture)
{
    if (const MaterialMap* map = material.GetMap(slot))
    {
        const MaterialMapBinding binding = map->GetBinding();
        device.SetTexture(slot, binding.samplerWord, binding.texture);
    }
    else
        device.SetTexture(slot, kDefaultSamplerWord, device.GetDefaultTexture(defaultTexture));
}

float SpecularFactor(const Material& material)
{
    const MaterialMap* shininess = material.GetMap(kMapShininess);
    if (shininess == nullptr)
        return 0.0f;
    const Texture* texture = shininess->GetTexture().Get();
    // Compared by name; a shininess map whose texture is not loaded still counts as giving a
    // highlight.
    return texture != nullptr && texture->GetName() == BlackTextureName() ? 0.0f : 1.0f;
}
} // namespace

void BindMaterial(RenderDevice& device, const Material& material)
{
    device.SetRenderStateWord(material.GetStateWord());
    const float exponent[4] = {material.GetShininess() * SpecularFactor(material) + 1.0f, 0.0f, 0.0f, 0.0f};
    device.SetVertexShaderVector(kVertexShininess, exponent);
    device.SetPixelShaderVector(kPixelShininessScale, exponent);
    device.SetVertexShaderVector(kVertexDiffuseSpecularUVTransform, material.GetDiffuseSpecularUVTransform());
    BindMap(device, material, kMapDiffuse, kDefaultWhite);
    BindMap(device, material, kMapSpecular, kDefaultWhite);
    BindMap(device, material, kMapShininess, kDefaultWhite);
    BindMap(device, material, kMapSelfIllumination, kDefaultBlack);
    device.SetVertexShaderVector(kVertexOpacityUVTransform, material.GetOpacityUVTransform());
    BindMap(device, material, kMapOpacity, kDefaultWhite);
}
