#pragma once
// How the lit pass draws a geometry part: five texture maps, a specular
// exponent base, a render-state word and two texture-coordinate transforms
// (texcoord0 for the diffuse, specular, shininess and self-illumination maps,
// texcoord1 for the opacity map).

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Math/Vector4.h"
#include "Rendering/Materials/MaterialMap.h"
#include "Rendering/Materials/MaterialMapSlot.h"
#include "Rendering/ResourceBase.h"
#include "Rendering/ResourceObject.h"
#include "Resources/ResourceLink.h"

class Material : public ResourceBase
{
public:
    // Bytes of a material record in a content package.
    static constexpr size_t kRecordSize = 80;

    explicit Material(StringId name) : m_name(name) {}

    StringId GetName() const override { return m_name; }

    // Reads a material record: state word, the two transforms, five texture
    // ids (0: no map) and the shininess. Each named texture gets a new map and
    // a link request {the map's texture slot, texture id, scope 0} appended to
    // textureLinks. False, with the material unchanged, when fewer than
    // kRecordSize bytes remain.
    bool Load(ByteReader& reader, Vector<ResourceLink>& textureLinks);

    bool HasMap(MaterialMapSlot slot) const { return GetMap(slot) != nullptr; }
    MaterialMap* GetMap(MaterialMapSlot slot) const
    {
        return slot < kMaterialMapSlotCount ? m_maps[slot].Get() : nullptr;
    }
    // Replaces the slot's map by an empty one (no texture, default sampler word).
    MaterialMap* CreateMap(MaterialMapSlot slot);

    void SetShininess(float shininess) { m_shininess = shininess; }
    float GetShininess() const { return m_shininess; }
    void SetCullMode(uint32_t mode) { SetField(3, 3u, mode); }
    uint32_t GetCullMode() const { return RenderWord::Cull(m_stateWord); }
    void SetBlendMode(uint32_t mode) { SetField(0, 7u, mode); }
    uint32_t GetBlendMode() const { return RenderWord::Blend(m_stateWord); }
    void SetFillMode(uint32_t mode) { SetField(5, 3u, mode); }
    uint32_t GetFillMode() const { return RenderWord::Wireframe(m_stateWord); }
    RenderStateWord GetStateWord() const { return m_stateWord; }

    // Transforms as (scale u, scale v, offset u, offset v).
    void SetDiffuseSpecularUVScale(float u, float v) { SetPair(m_diffuseSpecularUV, 0, u, v); }
    void GetDiffuseSpecularUVScale(float& u, float& v) const { GetPair(m_diffuseSpecularUV, 0, u, v); }
    void SetDiffuseSpecularUVOffset(float u, float v) { SetPair(m_diffuseSpecularUV, 2, u, v); }
    void GetDiffuseSpecularUVOffset(float& u, float& v) const { GetPair(m_diffuseSpecularUV, 2, u, v); }
    void SetOpacityUVScale(float u, float v) { SetPair(m_opacityUV, 0, u, v); }
    void GetOpacityUVScale(float& u, float& v) const { GetPair(m_opacityUV, 0, u, v); }
    void SetOpacityUVOffset(float u, float v) { SetPair(m_opacityUV, 2, u, v); }
    void GetOpacityUVOffset(float& u, float& v) const { GetPair(m_opacityUV, 2, u, v); }
    const float* GetDiffuseSpecularUVTransform() const { return m_diffuseSpecularUV; }
    const float* GetOpacityUVTransform() const { return m_opacityUV; }

private:
    void SetField(uint32_t shift, uint32_t mask, uint32_t value)
    {
        m_stateWord = (m_stateWord & ~(mask << shift)) | ((value & mask) << shift);
    }
    static void SetPair(float* transform, int at, float u, float v)
    {
        transform[at] = u;
        transform[at + 1] = v;
    }
    static void GetPair(const float* transform, int at, float& u, float& v)
    {
        u = transform[at];
        v = transform[at + 1];
    }

    StringId m_name;
    OwnerPtr<MaterialMap> m_maps[kMaterialMapSlotCount];
    float m_shininess = 0.0f;
    RenderStateWord m_stateWord = 0;
    float m_diffuseSpecularUV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    float m_opacityUV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};

// The counted reference through which materials are held; it reports no
// material once the table that owned it was removed.
using MaterialResource = ResourceRef<Material>;
